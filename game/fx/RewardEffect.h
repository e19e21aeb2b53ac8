#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
} // namespace engine

namespace game {

// Coins and gems won in a menu or panel flying from where they were won to the counter that
// receives them. Decoration only: the wallet has been credited by the caller. Its children are
// the holder of the flying icons (0) and the icon templates (1 coin, 2 gem); the coin template is
// cloned when more icons are needed, and `sprites` gives each icon its picture (0 coin, 1 gem).
// `targets` are the destinations by number (0 reward panel, crates and coin gifts; 1 coin and
// heart reward panel; 3 and 4 achievements; 5 daily reward; 6 spin wheel; 7 the win panel's
// coins), set in content or by the panel that owns the counter.
class RewardEffect : public engine::Component, public engine::FirstWinsSingleton<RewardEffect> {
public:
    std::vector<engine::Ref<engine::Transform>> targets;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    // A fly-in is sending icons off; requests meanwhile are dropped, not queued.
    bool isActive = false;

    static void Describe(engine::ComponentTypeBuilder<RewardEffect>& b);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Flies min(10, amount) icons of picture `sprite` from `from` to `targets[target]`, leaving
    // within 0.3 s (`quick`) or 0.9 s, after `delay` seconds of real time.
    void SetUp(int amount, engine::Transform* from, bool quick = false, int target = 0,
               float delay = 0, int sprite = 0);
    // A panel points a target number at its own counter.
    void SetTarget(int target, engine::Transform* where);
    // Stops every flight and hides every icon.
    void Clean();

    // Icons on screen now.
    int Flying() const { return flying; }

private:
    engine::Transform* GetIcon(size_t i);
    engine::Sequence DoGenerate(int count, engine::Ref<engine::Transform> from,
                                engine::Ref<engine::Transform> to, bool quick, float delay,
                                int sprite);
    engine::Sequence DoFly(engine::Ref<engine::Transform> icon, engine::Ref<engine::Transform> from,
                           engine::Ref<engine::Transform> to);

    engine::Ref<engine::Transform> holderCoin;
    engine::Ref<engine::GameObject> coinTemplate;
    std::vector<engine::Ref<engine::Transform>> listCoinTransform;
    std::vector<engine::Ref<engine::Image>> listImg;
    std::vector<engine::SequenceHandle> running;
    int flying = 0;
};

} // namespace game
