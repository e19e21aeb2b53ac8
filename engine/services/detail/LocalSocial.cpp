/*
 * Simulates a social network locally, keeping its state in atomics because it is changed on the
 * service thread and read from others. Each request with a callback builds a result and hands it
 * to Later, which delivers it through the dispatcher. LogIn settles its outcome when the report
 * runs, whereas ShareLink and AppRequest settle theirs during the call and only delay the answer.
 * Both of these need an earlier log-in that has already been reported.
 */
#include "engine/services/detail/LocalSocial.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/SafeUrl.h"
#include "engine/services/detail/ServiceDispatcher.h"

namespace engine {

LocalSocial::LocalSocial(LoginAnswer answer) : answer(answer) {}

LocalSocial::~LocalSocial() {
    if (ServiceDispatcher* d = ServiceDispatcher::Find()) d->Cancel(this);
}

// Without a dispatcher the report runs before Later returns, so callers must be ready for their
// callback to arrive inside the call itself.
template <typename F> void LocalSocial::Later(F&& report) {
    if (ServiceDispatcher* dispatcher = ServiceDispatcher::Get())
        dispatcher->After(this, 0.1, std::forward<F>(report));
    else
        report();
}

void LocalSocial::Initialize(std::function<void()> done) {
    Later([this, done = std::move(done)] {
        // Set before the callback, so that a listener asking IsInitialized gets true.
        initialized = true;
        if (done) done();
    });
}

void LocalSocial::ActivateApp() {
    ++activations;
    Log::Debug("Social: app activated");
}

void LocalSocial::LogIn(const std::vector<std::string>& permissions,
                        std::function<void(const LoginResult&)> done) {
    Later([this, permissions, done = std::move(done)] {
        LoginResult result;
        // The answer is read when the report runs, so a SetLoginAnswer made after LogIn but before
        // delivery still decides the outcome.
        switch (answer.load()) {
        case LoginAnswer::Accept:
            result.loggedIn = true;
            result.permissions = permissions;
            break;
        case LoginAnswer::Cancel:
            result.cancelled = true;
            break;
        case LoginAnswer::Fail:
            result.error = "The network could not be reached";
            break;
        }
        // A cancelled or failed attempt also ends an earlier log-in, since the flag takes this
        // result whatever it was.
        loggedIn = result.loggedIn;
        if (done) done(result);
    });
}

void LocalSocial::ShareLink(const ShareContent& content,
                            std::function<void(const SocialResult&)> done) {
    SocialResult result;
    if (!loggedIn) {
        result.error = "Not logged in";
    } else if (auto url = SafeUrl::Share(content.link, content.title, content.description)) {
        // Opened now, on the main thread, where the device services live.
        result.ok = Device::Urls().Open(*url);
        if (!result.ok) result.error = "The share page could not be opened";
    } else {
        result.error = "The link cannot be shared";
    }
    Later([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void LocalSocial::AppRequest(const AppRequestContent& request,
                             std::function<void(const SocialResult&)> done) {
    // The log-in is checked at the time of the call; one still on its way does not count.
    SocialResult result;
    if (loggedIn) {
        result.ok = true;
        Log::Debug("Social: app request \"", request.title, "\": ", request.message);
    } else {
        result.error = "Not logged in";
    }
    Later([result, done = std::move(done)] {
        if (done) done(result);
    });
}

} // namespace engine
