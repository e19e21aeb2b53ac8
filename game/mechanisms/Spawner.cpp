/*
 * Keeps one list of reusable clones per template, all under this object's transform. Start
 * schedules Init, whose sequence fills the lists gradually, while Get and GetAt may clone into the
 * same lists at any moment. An object counts as free while it is inactive, so callers take one by
 * activating it and give it back by deactivating it.
 */
#include "game/mechanisms/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void Spawner::Describe(engine::ComponentTypeBuilder<Spawner>& b) {
    ENGINE_FIELDS(b, templates, defaultCounts);
    ENGINE_METHODS(b, Init, ClearAll);
}

void Spawner::Awake() {
    // Every pool exists from the start, so Get before the filling finds its pool.
    stack.resize(templates.size());
}

void Spawner::Start() {
    ClaimInstance(this);
    Invoke([this] { Init(); }, kInitDelay);
}

void Spawner::OnDestroy() {
    ReleaseInstance(this);
}

void Spawner::Init() {
    // Stops a filling still under way, so two never run at once. The new one counts from zero and
    // adds its clones to those already in the pools.
    StopSequence(filling);
    stack.resize(templates.size());
    filling = StartSequence(DoFill());
}

engine::Sequence Spawner::DoFill() {
    for (size_t j = 0; j < templates.size(); ++j) {
        // A missing count means none up front.
        int count = j < defaultCounts.size() ? defaultCounts[j] : 0;
        for (int i = 0; i < count; ++i) {
            // A template that cannot be cloned ends its own pool's filling only; the next template
            // still gets its turn.
            if (!Clone(int(j))) break;
            // Spreads the cost: 10 clones at 6 frames each take 60 frames.
            for (int f = 0; f < kFramesPerClone; ++f)
                co_await engine::EndOfFrame();
        }
    }
}

bool Spawner::ValidType(int type, const char* what) const {
    if (type >= 0 && size_t(type) < stack.size() && templates[size_t(type)]) return true;
    engine::Log::Error("Spawner ", gameObject->name, ": ", what, " asks for pool ", type,
                       ", which has no template");
    return false;
}

engine::GameObject* Spawner::Clone(int type) {
    if (!ValidType(type, "a clone")) return nullptr;
    engine::GameObject* clone = engine::Instantiate(templates[size_t(type)].Get(), transform);
    if (!clone) return nullptr;
    clone->SetActive(false);
    stack[size_t(type)].emplace_back(clone);
    return clone;
}

engine::GameObject* Spawner::Get(int type) {
    if (type == -1 && !stack.empty()) type = engine::Random::Range(0, int(stack.size()) - 1);
    if (!ValidType(type, "Get")) return nullptr;
    // Nothing is reserved here: two calls without activating the first result return the same
    // object. References to destroyed objects are passed over.
    for (const auto& ref : stack[size_t(type)])
        if (engine::GameObject* go = ref.Get(); go && !go->ActiveSelf()) return go;
    return Clone(type);
}

engine::GameObject* Spawner::GetAt(int index, int type) {
    if (!ValidType(type, "GetAt")) return nullptr;
    auto& pool = stack[size_t(type)];
    if (index >= 0 && size_t(index) < pool.size())
        if (engine::GameObject* go = pool[size_t(index)].Get()) return go;
    // The replacement goes to the end of the pool, not to `index`, so asking again for a destroyed
    // or out-of-range entry can clone again.
    return Clone(type);
}

void Spawner::ClearAll() {
    for (auto& pool : stack)
        for (const auto& ref : pool)
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

} // namespace game
