/*
 * Asks the device for tracking consent, at most once per listener and only while the status is
 * undetermined; Prompt reaches the shared instance for callers without a reference.
 */
#include "game/services/AppTrackingListenner.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace game {

void AppTrackingListenner::Describe(engine::ComponentTypeBuilder<AppTrackingListenner>& b) {
    ENGINE_FIELDS(b, isTest);
    ENGINE_METHODS(b, ShowPopUp);
}

void AppTrackingListenner::Awake() {
    ClaimInstance(this);
}

void AppTrackingListenner::OnDestroy() {
    ReleaseInstance(this);
}

void AppTrackingListenner::ShowPopUp() {
    // The device asks at most once a run, and only while the player has not answered.
    if (!isFirst) return;
    engine::TrackingConsent& consent = engine::Device::Consent();
    if (consent.Status() != engine::ConsentStatus::NotDetermined) return;
    // Cleared only once the status check has passed and before the request goes out, so a call
    // made from inside the request can't ask twice.
    isFirst = false;
    ++promptCount;
    consent.Request([](engine::ConsentStatus status) {
        engine::Log::Debug("TRACKING CONSENT: ",
                           status == engine::ConsentStatus::Granted ? "granted" : "denied");
    });
}

void AppTrackingListenner::Prompt() {
    if (AppTrackingListenner* listener = Instance.Get()) listener->ShowPopUp();
}

} // namespace game
