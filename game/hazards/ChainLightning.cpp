/*
 * Builds a fixed set of bolts once, then keeps re-rolling their end points and redrawing them as
 * one connected path. Awake creates the bolts, and Update pairs each with the target of the same
 * index.
 */
#include "game/hazards/ChainLightning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void ChainLightning::Describe(engine::ComponentTypeBuilder<ChainLightning>& b) {
    ENGINE_FIELDS(b, lineTemplate, lightTemplate, chainLength, lightnings, segmentLength);
}

void ChainLightning::Awake() {
    if (chainLength < 0) chainLength = 0;
    if (lightnings < 0) lightnings = 0;
    if (!(segmentLength > 0))
        engine::Log::Warning("ChainLightning ", gameObject->name, ": segmentLength ", segmentLength,
                             " is no length; its bolts are drawn short");
    LightningBolts.clear();
    LightningBolts.reserve(size_t(chainLength));
    for (int i = 0; i < chainLength; ++i) {
        LightningBolt& bolt = LightningBolts.emplace_back(segmentLength, i);
        bolt.Init(lightnings, lineTemplate.Get(), lightTemplate.Get(), transform);
    }
    Targets.reserve(size_t(chainLength));
    BuildChain();
}

void ChainLightning::BuildChain() {
    // Never more targets than bolts.
    Targets.resize(LightningBolts.size());
    for (size_t i = 0; i < LightningBolts.size(); ++i) {
        // Measured from the chain's origin, not from the last bolt's end, so a bolt from (-2, -2)
        // to (2, 2) spans 4 on each axis.
        Targets[i] = {engine::Random::Range(-kReach, kReach),
                      engine::Random::Range(-kReach, kReach)};
        LightningBolts[i].Activate();
    }
}

void ChainLightning::Update() {
    double now = engine::Time::Now();
    if (now <= nextRefresh) return;
    BuildChain();
    engine::Vector2 from{0, 0};
    for (size_t i = 0; i < LightningBolts.size(); ++i) {
        LightningBolts[i].DrawLightning(from, Targets[i]);
        from = Targets[i];
    }
    // Counted from this frame, so missed redraws are not made up: after a draw at 20 ms, frames 4
    // ms apart next draw at 32 ms.
    nextRefresh = now + kRefresh;
}

} // namespace game
