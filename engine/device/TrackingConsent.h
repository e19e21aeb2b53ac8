#pragma once

#include <functional>

namespace engine {

enum class ConsentStatus { NotDetermined, Denied, Granted };

// The platform's prompt for consent to tracking across apps.
class TrackingConsent {
public:
    virtual ~TrackingConsent() = default;
    virtual ConsentStatus Status() const = 0;
    // Shows the prompt if the platform has one; `done` gets the answer.
    virtual void Request(std::function<void(ConsentStatus)> done) = 0;
};

// Platforms without a prompt: consent is granted, at once.
class GrantedTrackingConsent : public TrackingConsent {
public:
    ConsentStatus Status() const override { return ConsentStatus::Granted; }
    void Request(std::function<void(ConsentStatus)> done) override {
        if (done) done(ConsentStatus::Granted);
    }
};

} // namespace engine
