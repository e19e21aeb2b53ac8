#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <string>

namespace game {

// The coin and gem wallet: the only writer of "Coin" and "Gem". Every change is stored at once
// and announced, so the counters on screen follow without polling.
class CoinManager : public engine::Component, public engine::FirstWinsSingleton<CoinManager> {
public:
    // After every change: both totals as decimal text.
    static inline engine::Event<const std::string&, const std::string&> onUpdate;
    // Coin grants and spends, with the signed amount, before the total changes.
    static inline engine::Event<int> onAdded;

    // Until the stored totals are read before the first frame.
    int currentCoin = 1000;
    int currentGem = 0;

    static void Describe(engine::ComponentTypeBuilder<CoinManager>& b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A grant (> 0) or a spend (< 0); the caller checks the balance before a spend.
    void AddCoin(int amount);
    void AddGem(int amount);
    // Set a total outright (stored and announced, no onAdded).
    void UpdateCoin(int coin);
    void UpdateGem(int gem);
    int GetCoin() const { return currentCoin; }
    int GetGem() const { return currentGem; }
    void UpdateText();
    // Counter widgets show and hide themselves; these do nothing.
    void Show(int = -1) {}
    void Hide(int = -1) {}
    void ShowGem(int = -1) {}
    void HideGem(int = -1) {}

    // Coins through the wallet when the scene has one, else straight to the store (a panel
    // shown in a test scene without a wallet still credits).
    static void Credit(int coins);
    static void CreditGem(int gems);

private:
    void Load();
    bool loaded = false;
};

} // namespace game
