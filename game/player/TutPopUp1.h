#pragma once

#include "engine/core/Component.h"
#include "engine/core/RecordTraits.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonGraphic;
}

namespace game {

// What a pop-up's animation event carries: which skeleton, the animation to play on it, and
// whether it loops (above 0).
struct TutAnimEvent {
    int intParameter = 0;
    std::string stringParameter;
    float floatParameter = 0;

    static void Describe(engine::RecordBuilder<TutAnimEvent>& b) {
        ENGINE_FIELDS(b, intParameter, stringParameter, floatParameter);
    }
};

// Lets a tutorial pop-up's animation clip play the skeletons inside it, from its keyframe
// events: {"function": "PlayAnim", "argument": {"intParameter": 0, "stringParameter":
// "click3", "floatParameter": 1}}.
class TutPopUp1 : public engine::Component {
public:
    std::vector<engine::Ref<engine::SkeletonGraphic>> anims;

    static void Describe(engine::ComponentTypeBuilder<TutPopUp1>& b);

    // Plays the animation now.
    void PlayAnim(TutAnimEvent event);
    // Queues it after the current one.
    void AddAnim(TutAnimEvent event);

private:
    engine::SkeletonGraphic* Target(const TutAnimEvent& event) const;
};

} // namespace game
