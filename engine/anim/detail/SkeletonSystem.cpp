#include "engine/anim/detail/SkeletonSystem.h"

#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <memory>

namespace engine {

SkeletonSystem* SkeletonSystem::Get() {
    Engine* engine = Engine::Current();
    return engine ? Get(*engine) : nullptr;
}

SkeletonSystem* SkeletonSystem::Get(Engine& engine) {
    if (auto* existing = engine.GetSystem<SkeletonSystem>()) return existing;
    auto made = std::make_unique<SkeletonSystem>();
    SkeletonSystem* raw = made.get();
    made->players.reserve(64);
    engine.AdoptSystem(std::move(made));
    // Skeleton listeners often start tweens; made now, the tween system does not join the
    // engine in the middle of a frame.
    Tweens::Get(engine);
    return raw;
}

SkeletonSystem* SkeletonSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<SkeletonSystem>() : nullptr;
}

void SkeletonSystem::Add(SkeletonPlayer* player) {
    if (std::find(players.begin(), players.end(), player) == players.end())
        players.push_back(player);
}

void SkeletonSystem::Remove(SkeletonPlayer* player) {
    auto it = std::find(players.begin(), players.end(), player);
    if (it == players.end()) return;
    if (walking) {
        *it = nullptr; // a listener switched a skeleton off mid-walk: compacted afterwards
        holes = true;
    } else {
        players.erase(it);
    }
}

int SkeletonSystem::Count() const {
    return int(std::count_if(players.begin(), players.end(), [](auto* p) { return p; }));
}

void SkeletonSystem::Animate() {
    walking = true;
    // Skeletons enabled by a listener during the walk wait for the next frame.
    size_t count = players.size();
    for (size_t i = 0; i < count; ++i)
        if (SkeletonPlayer* p = players[i]) p->AdvanceFrame();
    walking = false;
    if (holes) {
        std::erase(players, nullptr);
        holes = false;
    }
}

} // namespace engine
