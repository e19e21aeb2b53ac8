#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

// Level items (keys, hearts, coins) flying along a curve from where they were gained to the
// HUD element that receives them, or back. The icons live under `holders`, one holder per
// group (0 and 1 the heroes' keys, 2 hearts, 3 coins); a group grows clones of its first icon
// when it needs more. Either end may be a level object (seen through the main camera) or a UI
// element; the callback runs once, when the first icon arrives. It is what pays for the item,
// so it also runs when the flight cannot end (cleaned up, its icon gone, the effect going) and
// when the app is paused, which may be the last the app hears: nothing flown is ever lost.
class FlyEffect : public engine::Component, public engine::FirstWinsSingleton<FlyEffect> {
public:
    std::vector<engine::Ref<engine::Transform>> holders;
    bool isActive = false;
    int last = -1;

    static void Describe(engine::ComponentTypeBuilder<FlyEffect>& b);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void SetUp(int index, engine::Transform* from, engine::Transform* to,
               std::function<void()> callback, int count = 1, bool isCoin = false);
    // Stops every flight and hides every icon; callbacks not yet run run now.
    void Clean();

    // Icons in flight (or bursting) now.
    int Flying() const { return flying; }
    // Callbacks waiting for their icon to land.
    size_t Waiting() const { return grants.size(); }

private:
    // A callback waiting for its flight, by a number the flight carries (0: none).
    struct Grant {
        unsigned id = 0;
        std::function<void()> pay;
    };
    unsigned Hold(std::function<void()> pay);
    void Pay(unsigned id);
    void PayAll();
    engine::Transform* GetIcon(int group, int i);
    engine::Sequence DoGenerate(int index, engine::Ref<engine::Transform> from,
                                engine::Ref<engine::Transform> to, unsigned grant, int count,
                                bool isCoin);
    engine::Sequence DoPopUp(engine::Ref<engine::Transform> icon,
                             engine::Ref<engine::Transform> from, engine::Ref<engine::Transform> to,
                             unsigned grant);
    // Where `target` shows, as a point in the icon's parent space.
    bool PointFor(engine::Transform& icon, engine::Transform& target, engine::Vector3& out) const;

    std::vector<std::vector<engine::Ref<engine::Transform>>> listObjTransform;
    std::vector<engine::SequenceHandle> running;
    std::vector<Grant> grants;
    unsigned lastGrant = 0;
    int flying = 0;
};

} // namespace game
