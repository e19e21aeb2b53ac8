/*
 * Holds the heart count under a cap of 100 and writes each change to the store before raising the
 * events. The static Hearts and Give go through the scene's instance when there is one. Without it
 * they work on the stored count, and Give then raises no event.
 */
#include "game/economy/HeartManager.h"

#include "engine/core/Log.h"
#include "game/base/PrefInfo.h"

#include <algorithm>

namespace game {

void HeartManager::Describe(engine::ComponentTypeBuilder<HeartManager>& b) {
    ENGINE_METHODS(b, UseHeart, AddHeart);
}

void HeartManager::Awake() {
    if (!ClaimInstance(this)) return; // the first wallet wins
    Load();
}

void HeartManager::OnDestroy() {
    ReleaseInstance(this);
}

void HeartManager::Load() {
    currentHeart = std::min(PrefInfo::GetHeart(), MAX_HEART);
}

void HeartManager::AddHeart(int amount) {
    // A negative grant would be a spend in disguise; only UseHeart spends.
    if (amount < 0) {
        engine::Log::Warning("AddHeart: ignored a negative amount ", amount);
        return;
    }
    // The sum is made in long long so that a huge grant cannot overflow int before the cap
    // applies; 98 + 5 is stored as 100.
    currentHeart = int(std::min<long long>((long long)currentHeart + amount, MAX_HEART));
    PrefInfo::SetHeart(currentHeart);
    onUpdate.Invoke(currentHeart);
    onAdded.Invoke(amount);
}

void HeartManager::UseHeart() {
    if (currentHeart <= 0) return;
    --currentHeart;
    PrefInfo::SetHeart(currentHeart);
    onUpdate.Invoke(currentHeart);
    onAdded.Invoke(-1);
}

int HeartManager::Hearts() {
    if (HeartManager* wallet = Instance.Get()) return wallet->GetHeart();
    return std::min(PrefInfo::GetHeart(), MAX_HEART);
}

void HeartManager::Give(int amount) {
    if (HeartManager* wallet = Instance.Get()) return wallet->AddHeart(amount);
    engine::Log::Debug("HeartManager: no wallet in the scene; ", amount, " hearts stored directly");
    if (amount > 0)
        PrefInfo::SetHeart(int(std::min<long long>((long long)Hearts() + amount, MAX_HEART)));
}

} // namespace game
