/*
 * Forwards each panel call to its hook when one is set; calling an empty std::function would
 * throw.
 */
#include "game/ui/UiHooks.h"

#include "game/localization/Localization.h"

namespace game {

void UiHooks::PlaySfx(std::string_view sfx, float volume) {
    if (playSfx) playSfx(sfx, volume);
}

void UiHooks::PlayClip(const engine::AudioClipPtr& clip, float volume) {
    // A null clip is dropped here, so the hook may rely on having one.
    if (playClip && clip) playClip(clip, volume);
}

std::string UiHooks::Localize(std::string_view id) {
    if (localize) return localize(id);
    return Localization::Get(id);
}

void UiHooks::SetHudCanBack(bool canBack) {
    if (setHudCanBack) setHudCanBack(canBack);
}

void UiHooks::Reset() {
    playSfx = nullptr;
    playClip = nullptr;
    localize = nullptr;
    setHudCanBack = nullptr;
}

} // namespace game
