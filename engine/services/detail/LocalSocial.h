#pragma once

#include "engine/services/Social.h"

#include <atomic>

namespace engine {

// The desktop's social network: log-in succeeds (or is cancelled, for tests of that path);
// sharing opens the share page in the browser through SafeUrl and the device's URL opener and
// reports success when it opened; an app request is logged and succeeds.
class LocalSocial : public Social {
public:
    enum class LoginAnswer { Accept, Cancel, Fail };

    explicit LocalSocial(LoginAnswer answer = LoginAnswer::Accept);
    ~LocalSocial() override;

    void SetLoginAnswer(LoginAnswer value) { answer = value; }

    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> done) override;
    void ActivateApp() override;
    void LogIn(const std::vector<std::string>& permissions,
               std::function<void(const LoginResult&)> done) override;
    bool IsLoggedIn() const override { return loggedIn; }
    void ShareLink(const ShareContent& content,
                   std::function<void(const SocialResult&)> done) override;
    void AppRequest(const AppRequestContent& request,
                    std::function<void(const SocialResult&)> done) override;

    int Activations() const { return activations; }

private:
    template <typename F> void Later(F&& report);

    std::atomic<LoginAnswer> answer;
    std::atomic<bool> initialized{false};
    std::atomic<bool> loggedIn{false};
    std::atomic<int> activations{0};
};

} // namespace engine
