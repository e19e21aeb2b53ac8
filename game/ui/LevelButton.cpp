/*
 * Runs one tile of a level grid: SetUp gives it a level, a look and a lock state, Update animates
 * it while selected, and Select passes a press on to the panel of its mode. Tiles are set up again
 * for another page, so SetUp also resets the animation.
 */
#include "game/ui/LevelButton.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/DeveloperSwitches.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/UiHooks.h"

#include <cmath>
#include <string>

namespace game {

namespace {
constexpr float kFrameTime = 0.08f;
} // namespace

void LevelButton::Describe(engine::ComponentTypeBuilder<LevelButton>& b) {
    ENGINE_FIELDS(b, levelText, panelImg, lockedSprite, unlockedSprite, currentSprite, frameSprites,
                  speedTimer);
    ENGINE_STATE(b, level, mode, isLocked, isSelected);
    ENGINE_METHODS(b, Select);
}

void LevelButton::SetUp(int level_, GameMode mode_, bool isSelected_, bool isUnlocked) {
    level = level_;
    mode = mode_;
    isSelected = isSelected_;
    bool open = isUnlocked || DeveloperSwitches::isTest;
    if (engine::Text* label = levelText.Get()) label->SetText(std::to_string(level + 1));
    // Selection outranks the lock for the picture, while isLocked below follows the unlock state
    // alone.
    if (engine::Image* panel = panelImg.Get())
        panel->SetSprite(isSelected ? currentSprite : open ? unlockedSprite : lockedSprite);
    isLocked = !open;
    a = 0;
    frame = 0;
    // Update returns early on an unselected tile, so a scale left from an earlier pulse would stay
    // without this reset.
    transform->SetLocalScale({1, 1, 1});
}

void LevelButton::Select() {
    if (isLocked) {
        if (MessagePanel* message = MessagePanel::Instance.Get())
            message->SetUp(UiHooks::Localize("/Common/KeepPlaying"));
        return;
    }
    engine::Log::Debug("ON SELECTED: ", GameModeName(mode), " ", level);
    if (mode == GameMode::Block) {
        if (SelectLevelPanel* panel = SelectLevelPanel::Instance.Get()) panel->OnSelected(*this);
    } else if (LevelChallengePanel* panel = LevelChallengePanel::Instance.Get()) {
        panel->OnSelected(*this);
    }
}

void LevelButton::Update() {
    if (!isSelected) return;
    // The scale swings between about 0.92 and 1.08.
    float s = 1 + std::sin(a) / 13;
    transform->SetLocalScale({s, s, 1});
    // Advances per call, not by elapsed time: a full pulse takes 60 updates.
    a += engine::Mathf::Pi / 30;
    // Kept small so the pulse stays exact over a long stay on the panel.
    if (a >= 2 * engine::Mathf::Pi) a -= 2 * engine::Mathf::Pi;
    if (frameSprites.empty()) return;
    // Unscaled time keeps the frames flipping when the game's time scale is zero.
    speedTimer -= engine::Time::UnscaledDeltaTime();
    if (speedTimer > 0) return;
    speedTimer = kFrameTime;
    // Steps before showing, so after SetUp the first flip shows sprite 1 of several, and sprite 0
    // comes round after the last.
    frame = (frame + 1) % int(frameSprites.size());
    if (engine::Image* panel = panelImg.Get()) panel->SetSprite(frameSprites[size_t(frame)]);
}

} // namespace game
