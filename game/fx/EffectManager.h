#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {

class EffectAbstract;

// The pool of one-shot effects, one pool per slot, slot numbers as the callers use them
// (0 landing dust, 1 collect burst, 2 revive flash, 3 amount pop-up, ...). Each slot's
// template is an inactive object in content; a slot left empty keeps its number. Get hands out
// a free effect, cloning the template only when every effect of the slot is busy, so steady
// play allocates nothing.
class EffectManager : public engine::Component, public engine::FirstWinsSingleton<EffectManager> {
public:
    enum Slot {
        LandingDust = 0,
        CollectBurst = 1,
        Revive = 2,
        AmountPopUp = 3,
        RockShatter = 4,
        Impact = 5,
        Break = 6,
        Reform = 7,
        CreatureDeath = 8,
        CrystalDestroyed = 17
    };

    std::vector<engine::Ref<engine::GameObject>> templates;
    std::vector<engine::Ref<engine::ParticleSystem>> fireworks;
    std::vector<engine::Ref<engine::ParticleSystem>> fireworks2;
    std::vector<engine::Ref<engine::ParticleSystem>> fireworks3;
    float a = 0;
    float sinValue = 0;

    static void Describe(engine::ComponentTypeBuilder<EffectManager>& b);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A free effect of slot `type`; null (logged) for a slot with neither a free effect nor a
    // template.
    EffectAbstract* Get(int type);
    // Get(type), placed and played at `pos`; false when the slot has nothing to play.
    bool Play(int type, engine::Vector3 pos);

    // Starts show `index` of the instance, if any: 0 the notice's, 2 the results', 3 a level's
    // end.
    static void StartFirework(int index);
    void PlayFireWork();
    void PlayFireWork2();
    void PlayFireWork3();
    float GetSinValue() const { return sinValue; }

    // The effects of slot `type` made so far.
    size_t PoolSize(int type) const;

private:
    void BuildPools();
    void PlayShow(const std::vector<engine::Ref<engine::ParticleSystem>>& show, bool sound);
    std::vector<std::vector<engine::Ref<EffectAbstract>>> list;
    bool built = false;
};

} // namespace game
