/*
 * Shows how far a challenge mode has been played and reacts to its press. Refresh works everything
 * out again from the saved progress, the unlock rules and the level count, and runs each time the
 * button is enabled. It leaves its verdict in isPulsing, which Update reads every frame to animate
 * the badge.
 */
#include "game/ui/ModeButton.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/ChallengeUnlock.h"
#include "game/base/LevelCount.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/LevelChallengePanel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// 3 becomes "03" and 12 stays "12"; 120 keeps its three digits and negatives are not padded.
std::string TwoDigits(int n) {
    std::string digits = std::to_string(n);
    if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
    return digits;
}

// A null sprite leaves the current picture in place.
void SetSprite(const engine::Ref<engine::Image>& image,
               std::shared_ptr<const engine::Sprite> sprite) {
    if (engine::Image* shown = image.Get(); shown && sprite) shown->SetSprite(std::move(sprite));
}

std::shared_ptr<const engine::Sprite>
ForMode(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, GameMode mode) {
    // Mode 1 takes the first sprite. Mode 0, or a mode beyond the list, gives null, which
    // SetSprite ignores.
    int m = static_cast<int>(mode);
    return m >= 1 && size_t(m) <= sprites.size() ? sprites[size_t(m - 1)] : nullptr;
}
} // namespace

void ModeButton::Describe(engine::ComponentTypeBuilder<ModeButton>& b) {
    ENGINE_FIELDS(b, mode, text, notiObj, iconSprites, disableSprites, panelLockSprite,
                  panelUnlockSprite, img, panelImg);
    ENGINE_STATE(b, canSelect);
    ENGINE_METHODS(b, OnSelected, Refresh);
}

std::string ModeButton::ProgressText(int cleared, int open) {
    return TwoDigits(cleared) + "/" + TwoDigits(open);
}

void ModeButton::OnEnable() {
    Refresh();
}

void ModeButton::Refresh() {
    int count = LevelCount::Of(mode);
    // Unlocking can run ahead of the levels that exist: 10 unlocked with 6 present counts as 6.
    int m = std::min(ChallengeUnlock::MaxLevel(mode), count);
    canSelect = m > 0;
    if (m > 0) {
        // The level still to be played is included in the stored total, hence the minus one. With
        // 5 open, a total of 4 shows "03/05" and pulses, while 6 shows "05/05" and rests.
        int cleared = std::clamp(PrefInfo::GetTotalUnlockedLevel(mode) - 1, 0, m);
        SetSprite(img, ForMode(iconSprites, mode));
        SetSprite(panelImg, panelUnlockSprite);
        SetText(text, ProgressText(cleared, m));
        isPulsing = cleared < m;
    } else {
        SetSprite(img, ForMode(disableSprites, mode));
        SetSprite(panelImg, panelLockSprite);
        // m is 0 both for a locked mode and for one without levels; count tells them apart.
        SetText(text, count > 0
                          ? "<sprite=4>Lv." + std::to_string(ChallengeUnlock::FirstThreshold(mode))
                          : std::string("Coming soon"));
        isPulsing = false;
    }
    SetShown(notiObj, isPulsing);
    // Restarts the beat at normal size, so a badge stopped in mid-pulse does not stay stretched.
    a = 0;
    if (engine::GameObject* badge = notiObj.Get()) badge->transform->SetLocalScale({1, 1, 1});
}

void ModeButton::Update() {
    if (!isPulsing) return;
    engine::GameObject* badge = notiObj.Get();
    if (!badge) return;
    // The scale swings between 0.875 and 1.125. The angle advances per frame, so a beat lasts 40
    // updates whatever the frame rate.
    float s = 1 + 0.125f * std::sin(a);
    badge->transform->SetLocalScale({s, s, 1});
    a += engine::Mathf::Pi / 20;
    if (a >= 2 * engine::Mathf::Pi) a -= 2 * engine::Mathf::Pi;
}

void ModeButton::OnSelected() {
    // Other modes, and these two while they have no levels, fall through to the panel below.
    bool selectable =
        (mode == GameMode::Dungeon || mode == GameMode::Dig) && LevelCount::Of(mode) > 0;
    if (selectable) {
        if (LevelChallengePanel* panel = LevelChallengePanel::Instance.Get())
            return panel->SetUp(mode);
        engine::Log::Warning("ModeButton: no challenge level selection");
        return;
    }
    if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance.Get())
        panel->SetUp("More levels are coming every week\nStay tuned");
}

} // namespace game
