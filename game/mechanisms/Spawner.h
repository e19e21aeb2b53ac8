#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A pool of objects cloned from templates, one pool per template, filled a clone every few
// frames after the start so that a level's first frames stay smooth. Get and GetAt work from
// the first frame: an empty pool clones on demand.
class Spawner : public engine::Component, public engine::LastWinsSingleton<Spawner> {
public:
    // When the filling starts after the first frame, and the frames between two clones.
    static constexpr float kInitDelay = 0.1f;
    static constexpr int kFramesPerClone = 6;

    std::vector<engine::Ref<engine::GameObject>> templates;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> stack;
    // Clones made up front per template; a template without a count gets none.
    std::vector<int> defaultCounts{10};

    static void Describe(engine::ComponentTypeBuilder<Spawner>& b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void Init();
    virtual void ClearAll();

    // The first hidden object of pool `type` (-1: a random pool), or a new hidden clone; null
    // (logged) for a pool that does not exist or has no template.
    engine::GameObject* Get(int type = -1);
    // Pool `type`'s object at `index`, or a new hidden clone added to the pool.
    engine::GameObject* GetAt(int index = 0, int type = 0);

private:
    engine::Sequence DoFill();
    engine::GameObject* Clone(int type);
    bool ValidType(int type, const char* what) const;
    engine::SequenceHandle filling;
};

} // namespace game
