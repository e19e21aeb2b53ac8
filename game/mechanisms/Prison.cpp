/*
 * Runs a cell from key delivery to the end of the level. A hero's key goes through OnKey, which
 * counts it and sends it flying, to OnKeyArrived, which lights its icon and opens the cell once no
 * more keys are required. OnActivated latches the opening and starts DoTrigger, which plays the
 * celebration, swings the door and finishes the map. OnActivated can also be called directly,
 * without keys.
 */
#include "game/mechanisms/Prison.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/SoundManager.h"
#include "game/level/LevelMap.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

#include <string>

namespace game {

namespace {
void Play(const engine::AudioClipPtr& clip) {
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(clip, 1, 0);
}
} // namespace

void Prison::Describe(engine::ComponentTypeBuilder<Prison>& b) {
    ENGINE_FIELDS(b, requireKey, hostages, doorTransform, keys, openSFX, joySFX, keySFX, flySFX,
                  unlockSFX, skinID, backDoor);
    ENGINE_METHODS(b, OnKey, OnActivated);
}

void Prison::Start() {
    // The prisoners wear the two halves of their skin, as the heroes do.
    for (size_t i = 0; i < hostages.size(); ++i)
        if (auto* h = hostages[i].Get()) {
            // With skinID 3 the first two prisoners get "3_1" and "3_2".
            std::string skin = std::to_string(skinID) + "_" + std::to_string(i + 1);
            if (!h->SetSkin(skin)) engine::Log::Warning("Prison: prisoner skin ", skin, " missing");
        }
}

void Prison::OnHeroEnter(PlayerController& hero, engine::Collider2D&) {
    // A collectedKey of -1 means the hero carries none.
    if (hero.isDead || hero.collectedKey == -1) return;
    OnKey(hero.collectedKey);
    hero.collectedKey = -1;
}

void Prison::OnKey(int index) {
    if (requireKey <= 0) return;
    // A key index the lock has no slot for would write outside it.
    if (index < 0 || index >= int(temp.size())) {
        engine::Log::Error("Prison ", gameObject->name, ": no lock slot for key ", index);
        return;
    }
    // Counted at hand-in, before the flight, so a further key is ignored as soon as enough have
    // been given.
    requireKey -= 1;
    temp[index] = index;
    Play(flySFX);
    KeyHandedIn handedIn{index};
    engine::EventChannel<KeyHandedIn>::Raise(handedIn);
    // Read only after Raise, since a listener may fill in slot with the place the key flies from.
    engine::Transform* from = handedIn.slot;
    engine::Transform* to =
        index < int(keys.size()) && keys[index] ? keys[index]->transform : nullptr;
    FlyEffect* fly = FlyEffect::Instance.Get();
    if (!fly || !from || !to) {
        // Nothing to watch fly: the key is in the lock at once.
        OnKeyArrived(index);
        return;
    }
    // The flight can outlast this cell, so the callback holds a Ref and checks it instead of
    // keeping a raw this.
    engine::Ref<Prison> self(this);
    fly->SetUp(
        index, from, to,
        [self, index] {
            if (auto* p = self.Get()) p->OnKeyArrived(index);
        },
        1, false);
}

void Prison::OnKeyArrived(int index) {
    Play(keySFX);
    Play(unlockSFX);
    // OnKey stored the index in its own slot, so key 1 lights keys[1].
    int slot = index == 0 ? temp[0] : temp[1];
    if (slot >= 0 && slot < int(keys.size()))
        if (auto* icon = keys[slot].Get()) icon->SetActive(true);
    if (requireKey <= 0) OnActivated();
}

void Prison::OnActivated() {
    if (isTriggered) return;
    isTriggered = true;
    // Must come before StartSequence, or it would stop the opening just begun.
    StopAllSequences();
    if (!gameObject->ActiveInHierarchy()) {
        engine::Log::Warning("Prison ", gameObject->name, ": opened while hidden");
        return;
    }
    StartSequence(DoTrigger());
}

engine::Sequence Prison::DoTrigger() {
    Play(joySFX);
    for (auto& hostage : hostages)
        if (auto* h = hostage.Get())
            h->SetAnimation("win" + std::to_string(engine::Random::Range(1, 5)), true);
    if (auto* manager = PlayerManager::Instance.Get()) manager->Joy();

    if (auto* back = backDoor.Get()) back->SetActive(false);
    if (auto* door = doorTransform.Get()) door->gameObject->SetActive(true);
    Play(openSFX);

    double end = engine::Time::Now() + 0.15;
    // Each frame covers 15% of the angle still left. At 60 frames per second that is about nine
    // frames, leaving roughly 23% (0.85 to the ninth power), which the assignment after the loop
    // closes.
    while (engine::Time::Now() < end) {
        if (auto* door = doorTransform.Get())
            door->SetLocalRotation(engine::Quaternion::Slerp(
                door->LocalRotation(), engine::Quaternion::Identity(), 0.15f));
        co_await engine::NextFrame();
    }
    if (auto* door = doorTransform.Get()) door->SetLocalRotation(engine::Quaternion::Identity());

    // Announced only for a skin the player does not have yet, and before the map is told to
    // finish.
    if (!PrefInfo::IsUnlocked(skinID, 0)) engine::EventChannel<PrisonerFreed>::Raise({skinID});
    if (auto* map = LevelMap::Current(gameObject)) map->Finish();
}

} // namespace game
