#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

// What the panels call in subsystems that arrive later (sound, localization, the HUD). Each hook
// defaults to the least behaviour; the subsystem that owns the real one sets it at start-up, so the
// panels never depend on it at build time.
struct UiHooks {
    // A named sound effect ("popUpOpen") at a volume; default: silence.
    static inline std::function<void(std::string_view sfx, float volume)> playSfx;
    // A clip at a volume (the achievement notice's own clip); default: silence.
    static inline std::function<void(const engine::AudioClipPtr& clip, float volume)> playClip;
    // A vocabulary id ("/Common/MessageText") to the player's language; default: the
    // vocabulary lookup.
    static inline std::function<std::string(std::string_view id)> localize;
    // The HUD's own back handling on or off while a panel covers it; default: nothing.
    static inline std::function<void(bool canBack)> setHudCanBack;

    static void PlaySfx(std::string_view sfx, float volume);
    static void PlayClip(const engine::AudioClipPtr& clip, float volume);
    static std::string Localize(std::string_view id);
    static void SetHudCanBack(bool canBack);
    // Back to the defaults (tests).
    static void Reset();
};

} // namespace game
