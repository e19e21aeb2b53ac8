/*
 * Passes a buzz on to the device; the player's setting is read on every call, so switching it
 * takes effect from the next buzz.
 */
#include "game/base/Vibration.h"

#include "engine/device/Device.h"
#include "game/base/PrefInfo.h"

namespace game {

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0 || PrefInfo::kVibration.Get() == 0) return;
    engine::Device::Vibration().Vibrate(milliseconds);
}

} // namespace game
