#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/economy/PrizeInfo.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class SkeletonGraphic;
class Text;
class Transform;
} // namespace engine

namespace game {

// One closed crate of the crate screen; a tap opens it when the screen has a key left.
class RandomCrateButton : public engine::Component {
public:
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::SkeletonGraphic> anim;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> openObj;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Transform> iconTransform;

    PrizeInfo info;
    bool isOpened = false;

    static void Describe(engine::ComponentTypeBuilder<RandomCrateButton>& b);

    void SetUp(const PrizeInfo& prize);
    // Shows the crate open to a tap (true) or locked.
    void SetState(bool active);
    void SelectBox();

private:
    engine::Sequence DoPopUp();
    void PlayAnimation(const char* name, bool loop);
};

} // namespace game
