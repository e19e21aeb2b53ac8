/*
 * Keeps the coin and gem totals in memory, in step with the stored preferences. Each change
 * updates the total, announces both through onUpdate, then stores the new value, so a listener
 * that reads the store during onUpdate still sees the old one. Credit and CreditGem are for
 * callers that can't be sure a wallet exists.
 */
#include "game/economy/CoinManager.h"

#include "engine/core/Log.h"
#include "game/base/PrefInfo.h"

namespace game {

void CoinManager::Describe(engine::ComponentTypeBuilder<CoinManager>& b) {
    ENGINE_METHODS(b, UpdateText);
}

void CoinManager::Awake() {
    ClaimInstance(this);
    // Widgets read the totals before their first frame: load now, not in Start.
    Load();
}

void CoinManager::Start() {
    if (!loaded) Load();
}

void CoinManager::OnDestroy() {
    ReleaseInstance(this);
}

namespace {
// Nothing spends below zero, so a negative total is bad data: it reads as none.
int Balance(const char* what, int stored) {
    // Only the value in memory is corrected; the stored one stays negative until the next change
    // writes over it.
    if (stored >= 0) return stored;
    engine::Log::Warning("CoinManager: the stored ", what, " total ", stored, " reads as 0");
    return 0;
}
} // namespace

void CoinManager::Load() {
    loaded = true;
    currentCoin = Balance("coin", PrefInfo::GetCoin());
    currentGem = Balance("gem", PrefInfo::GetGem());
    UpdateText();
}

void CoinManager::AddCoin(int amount) {
    // Raised first, so a listener that reads currentCoin here gets the balance before the change.
    // AddGem has no such event.
    onAdded.Invoke(amount);
    currentCoin = PrefInfo::SaturatingAdd(currentCoin, amount);
    UpdateText();
    PrefInfo::SetCoin(currentCoin);
}

void CoinManager::AddGem(int amount) {
    currentGem = PrefInfo::SaturatingAdd(currentGem, amount);
    UpdateText();
    PrefInfo::SetGem(currentGem);
}

void CoinManager::UpdateCoin(int coin) {
    currentCoin = coin;
    UpdateText();
    PrefInfo::SetCoin(currentCoin);
}

void CoinManager::UpdateGem(int gem) {
    currentGem = gem;
    UpdateText();
    PrefInfo::SetGem(currentGem);
}

void CoinManager::UpdateText() {
    // The texts are temporaries that last only for this call, so a listener has to copy what it
    // wants to keep.
    onUpdate.Invoke(std::to_string(currentCoin), std::to_string(currentGem));
}

void CoinManager::Credit(int coins) {
    if (CoinManager* wallet = Instance.Get()) return wallet->AddCoin(coins);
    // This path raises neither onAdded nor onUpdate, so no counter shows the change.
    engine::Log::Debug("CoinManager: no wallet in the scene; ", coins, " coins stored directly");
    PrefInfo::AddCoin(coins);
}

void CoinManager::CreditGem(int gems) {
    if (CoinManager* wallet = Instance.Get()) return wallet->AddGem(gems);
    engine::Log::Debug("CoinManager: no wallet in the scene; ", gems, " gems stored directly");
    PrefInfo::AddGem(gems);
}

} // namespace game
