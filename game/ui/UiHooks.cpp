#include "game/ui/UiHooks.h"

namespace game {

void UiHooks::PlaySfx(std::string_view sfx, float volume) {
    if (playSfx) playSfx(sfx, volume);
}

void UiHooks::PlayClip(const engine::AudioClipPtr& clip, float volume) {
    if (playClip && clip) playClip(clip, volume);
}

std::string UiHooks::Localize(std::string_view id) {
    if (localize) return localize(id);
    // English, until the vocabularies exist.
    if (id == "/Common/MessageText") return "MESSAGE";
    if (id == "/Common/ComingSoonText") return "More levels are coming soon!";
    if (id == "/Message/ComingSoonText") return "More levels are coming soon!";
    if (id == "/Common/LevelText") return "LEVEL";
    if (id == "/Common/RandomLevelText2") return "RANDOM LEVEL";
    if (id == "/Common/AvailableNextUpdateText") return "Available in the next update!";
    if (id == "/Common/ThisModeWillBeUnlockAtText") return "This mode opens at level";
    return std::string(id);
}

void UiHooks::SetHudCanBack(bool canBack) {
    if (setHudCanBack) setHudCanBack(canBack);
}

int UiHooks::CurrentLevel() {
    return currentLevel ? currentLevel() : 1;
}

void UiHooks::StartFirework(int index) {
    if (startFirework) startFirework(index);
}

void UiHooks::Reset() {
    playSfx = nullptr;
    playClip = nullptr;
    localize = nullptr;
    setHudCanBack = nullptr;
    currentLevel = nullptr;
    startFirework = nullptr;
}

} // namespace game
