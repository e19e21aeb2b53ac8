/*
 * Opens an exit door for the hero holding its key and closes it when that hero leaves. Entering
 * and leaving both check the key, then move the leaf and tell the hero whether it is home.
 * `isTriggered` remembers which way the door was last sent, so a repeated call neither replays the
 * sound nor restarts the slide. The slide itself runs as a sequence, one step a frame.
 */
#include "game/mechanisms/Door.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/fx/SoundManager.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <cmath>

namespace game {

void Door::Describe(engine::ComponentTypeBuilder<Door>& b) {
    ENGINE_FIELDS(b, id, doorOpenSFX, doorCloseSFX, frameSR, doorSR, frameSprites, doorSprites,
                  doorTransform);
}

// Levels 1 to 10 give 0 and 11 to 20 give 1; with three sprites, level 31 wraps back to 0. A
// negative remainder is shifted into range, and -1 means there is no sprite to choose.
int Door::SpriteIndex(int level, int spriteCount) {
    if (spriteCount <= 0) return -1;
    int decade = (level - 1) / 10;
    int index = decade % spriteCount;
    return index < 0 ? index + spriteCount : index;
}

void Door::Start() {
    int level = LevelInPlay::level;
    if (auto* sr = frameSR.Get()) {
        int i = SpriteIndex(level, int(frameSprites.size()));
        if (i >= 0 && frameSprites[i]) sr->sprite = frameSprites[i];
    }
    if (auto* sr = doorSR.Get()) {
        int i = SpriteIndex(level, int(doorSprites.size()));
        if (i >= 0 && doorSprites[i]) sr->sprite = doorSprites[i];
    }
    if (!doorTransform) engine::Log::Warning("Door ", gameObject->name, ": no door leaf to move");
}

void Door::OnHeroEnter(PlayerController& hero, engine::Collider2D&) {
    // -1 stands for no key and is refused first, so a hero without one can't match a door whose
    // `id` is -1.
    if (hero.isDead || hero.collectedKey == -1 || hero.collectedKey != id) return;
    OnActivated(hero.gameObject);
    hero.ReachHome(true);
    // The first time home in levels 1 and 2, the controls teach switching heroes.
    auto* keys = OnScreenKeyHandler::Instance.Get();
    if (!keys) return;
    if (LevelInPlay::level == 1 && PrefInfo::kSwitchTut.Get() == 0) {
        keys->StartSequence(keys->DoShowSwitchTut());
        // Set as soon as the lesson starts, so walking in again does not repeat it.
        PrefInfo::kSwitchTut.Set(1);
    } else if (LevelInPlay::level == 2 && PrefInfo::kSwitchTut2.Get() == 0) {
        keys->isSwitchTut = true;
        keys->StartSequence(keys->DoShowSwitchTut2());
        PrefInfo::kSwitchTut2.Set(1);
    }
}

void Door::OnHeroExit(PlayerController& hero, engine::Collider2D&) {
    // Death is not checked here as it is on entry, so a hero who dies inside still closes the door
    // on leaving.
    if (hero.collectedKey == -1 || hero.collectedKey != id) return;
    OnReleased(hero.gameObject);
    hero.ReachHome(false);
}

void Door::OnActivated(engine::GameObject*) {
    if (isTriggered) return;
    isTriggered = true;
    StopAllSequences();
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(doorOpenSFX, 1, 0);
    if (gameObject->ActiveInHierarchy()) StartSequence(DoMove(kOpenY, true));
}

void Door::OnReleased(engine::GameObject*) {
    if (!isTriggered) return;
    isTriggered = false;
    // Stops the opening slide first; otherwise two slides would move the leaf in opposite
    // directions.
    StopAllSequences();
    if (!gameObject->ActiveInHierarchy()) return;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(doorCloseSFX, 1, 0);
    StartSequence(DoMove(kClosedY, false));
}

engine::Sequence Door::DoMove(float targetY, bool up) {
    for (;;) {
        engine::Transform* leaf = doorTransform.Get();
        if (!leaf) co_return;
        engine::Vector3 p = leaf->LocalPosition();
        if (up ? p.y >= targetY : p.y <= targetY) co_return;
        // Each step covers a tenth of what is left: from 1.041 towards 3.2 the first reaches about
        // 1.257. A slide reversed midway simply continues from the current height.
        p.y += (targetY - p.y) * 0.1f;
        // Easing by a tenth never quite arrives: close enough, it lands, so the move ends.
        if (std::fabs(targetY - p.y) < kArriveDistance) p.y = targetY;
        p.z = 0;
        leaf->SetLocalPosition(p);
        co_await engine::NextFrame();
    }
}

} // namespace game
