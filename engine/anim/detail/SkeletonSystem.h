#pragma once

#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

class Engine;
class SkeletonPlayer;

// Steps every playing skeleton once per frame, in the animation phase (after LateUpdate,
// before rendering), in the order they were enabled.
class SkeletonSystem : public EngineSystem {
public:
    // The current engine's, made and adopted on first use; null without an engine.
    static SkeletonSystem* Get();
    static SkeletonSystem* Get(Engine& engine);
    // The current engine's if it has one; never makes one.
    static SkeletonSystem* Find();

    void Add(SkeletonPlayer* player);
    void Remove(SkeletonPlayer* player);
    int Count() const;

    void Animate() override;

private:
    std::vector<SkeletonPlayer*> players;
    bool walking = false;
    bool holes = false;
};

} // namespace engine
