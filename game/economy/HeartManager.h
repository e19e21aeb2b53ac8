#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

// The heart wallet: the only writer of "Heart". Every change is stored at once and announced
// through the static events that the counters on screen listen to. Hearts never refill by
// time; `span` stays zero.
class HeartManager : public engine::Component, public engine::FirstWinsSingleton<HeartManager> {
public:
    static constexpr int MAX_HEART = 100;

    // The new total after every change.
    static inline engine::Event<int> onUpdate;
    // Time left to the next refill, in seconds; nothing raises it.
    static inline engine::Event<double> onUpdateTime;
    // The signed amount asked for (+n for a grant, -1 for a spend), even when the cap cut it.
    static inline engine::Event<int> onAdded;

    int currentHeart = 1;
    double span = 0;

    static void Describe(engine::ComponentTypeBuilder<HeartManager>& b);

    void Awake() override;
    void OnDestroy() override;

    void AddHeart(int amount);
    // Spends one heart; nothing at all with none left.
    void UseHeart();
    int GetHeart() const { return currentHeart; }
    double GetTimeLeft() const { return span; }

    // The count through the wallet when the scene has one, else the stored count (a panel in
    // a scene without a wallet still reads and grants).
    static int Hearts();
    static void Give(int amount);

    // Reads the stored count again (max(0, stored)).
    void Load();
};

} // namespace game
