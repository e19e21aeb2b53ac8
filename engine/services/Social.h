#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SocialResult {
    bool ok = false;
    bool cancelled = false;
    std::string error;
};

struct LoginResult {
    bool loggedIn = false;
    bool cancelled = false;
    std::string error;
    std::vector<std::string> permissions; // those granted
};

struct ShareContent {
    std::string link; // an https address
    std::string title;
    std::string description;
};

struct AppRequestContent {
    std::string message;
    std::string title;
};

// The social network client: log-in, sharing a link, inviting friends. Completions come from
// the client's own thread: they must only set flags or post to the main thread.
class Social {
public:
    virtual ~Social() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogIn(const std::vector<std::string>& permissions,
                       std::function<void(const LoginResult&)> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ShareLink(const ShareContent& content,
                           std::function<void(const SocialResult&)> done) = 0;
    virtual void AppRequest(const AppRequestContent& request,
                            std::function<void(const SocialResult&)> done) = 0;
};

} // namespace engine
