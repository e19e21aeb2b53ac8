/*
 * Fills the selection panel for one challenge mode. SetUp takes the home screen's start guard,
 * picks the page and the pictures, then shows either the tile grid or the lock view. The grid
 * comes from the base class, which calls back into LevelTotal and ShowTiles; a pressed tile
 * returns through OnSelected and ends in Play.
 */
#include "game/ui/LevelChallengePanel.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/ChallengeUnlock.h"
#include "game/base/DeveloperSwitches.h"
#include "game/base/LevelCount.h"
#include "game/base/ModeTitles.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/localization/TextFormat.h"
#include "game/ui/Home.h"
#include "game/ui/LevelButton.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
void SetSprite(const engine::Ref<engine::Image>& image,
               const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, int m) {
    // Mode 1 takes sprites[0]. An empty list leaves the picture as it is without a warning.
    engine::Image* shown = image.Get();
    if (!shown) return;
    if (m >= 1 && size_t(m) <= sprites.size())
        shown->SetSprite(sprites[size_t(m - 1)]);
    else if (!sprites.empty())
        engine::Log::Warning("LevelChallengePanel: no picture for mode ", m);
}
} // namespace

void LevelChallengePanel::Describe(engine::ComponentTypeBuilder<LevelChallengePanel>& b) {
    b.Inherit<LevelGridPanel>();
    ENGINE_FIELDS(b, modeNameText, lockText, normalLevelText, unlockObj, lockObj, modeSprites,
                  modeDisableSprites, modePreviewImg, modeNamePanel, modePreviewImg2);
    ENGINE_STATE(b, currentMode, isUnlocked);
    ENGINE_METHODS(b, SetUp, PlayNormalLevel);
}

void LevelChallengePanel::PostInit() {
    ClaimInstance(this);
}

void LevelChallengePanel::OnDestroy() {
    ReleaseInstance(this);
}

int LevelChallengePanel::LevelTotal() const {
    return LevelCount::Of(currentMode);
}

int LevelChallengePanel::Reached() const {
    // The lowest of three limits wins: with 25 levels unlocked, 40 in the mode and 10 opened by
    // ChallengeUnlock, the result is 10.
    int a = std::min(PrefInfo::GetTotalUnlockedLevel(currentMode), LevelTotal());
    return std::min(a, ChallengeUnlock::MaxLevel(currentMode));
}

void LevelChallengePanel::SetUp(GameMode mode) {
    Home* home = Home::Instance.Get();
    // The flag is set here and cleared in LevelGridPanel::Deactive, so a second SetUp before then
    // does nothing.
    if (home && home->isStarted) return;
    if (home) home->isStarted = true;
    currentMode = mode;
    // With 12 tiles a page, level 12 gives 11 / 12 = page 0 and level 13 gives page 1; the max
    // keeps a reached level of 0 on page 0. Reached reads currentMode, so that must be set first.
    int m = static_cast<int>(mode);
    // The page of the tile marked as the one to play next.
    current = std::max(0, Reached() - 1) / levelPerPage;
    SetText(modeNameText, ModeTitles::names[size_t(std::clamp(m, 0, kGameModeCount - 1))]);
    // Also decides whether CanSwipe lets a drag turn pages, which keeps the lock view still.
    isUnlocked = ChallengeUnlock::MaxLevel(mode) > 0 || DeveloperSwitches::isTest;
    const auto& pictures = isUnlocked ? modeSprites : modeDisableSprites;
    SetSprite(modePreviewImg, pictures, m);
    SetSprite(modePreviewImg2, pictures, m);
    SetShown(unlockObj, isUnlocked);
    SetShown(lockObj, !isUnlocked);
    if (isUnlocked) {
        ShowPage();
    } else {
        SetText(normalLevelText, UiHooks::Localize("/Common/LevelText") + " " +
                                     std::to_string(LevelCount::NormalLevel()));
        SetText(lockText, FormatFirst(UiHooks::Localize("/ChallengePopUp/LockText"),
                                      std::to_string(ChallengeUnlock::FirstThreshold(mode))));
        // ShowPage is skipped in the lock view, so arrows left from an earlier mode have to be
        // hidden here.
        SetShown(nextBtn, false);
        SetShown(prevBtn, false);
    }
    Show();
}

void LevelChallengePanel::ShowTiles() {
    // The highest open level is also the marked one; at 0 no tile is marked.
    int reached = Reached();
    SetUpTiles(currentMode, reached, reached);
}

void LevelChallengePanel::OnSelected(const LevelButton& button) {
    // Tiles count from 0, while Play takes levels from 1.
    Play(button.level + 1, currentMode);
}

void LevelChallengePanel::PlayNormalLevel() {
    Play(LevelCount::NormalLevel(), GameMode::Block);
}

} // namespace game
