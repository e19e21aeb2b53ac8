/*
 * Turns keyframe events of a pop-up's clip into animation calls on the skeletons it holds.
 * PlayAnim and AddAnim both resolve the event through Target, and a null result means the event is
 * dropped after a warning.
 */
#include "game/player/TutPopUp1.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void TutPopUp1::Describe(engine::ComponentTypeBuilder<TutPopUp1>& b) {
    ENGINE_FIELDS(b, anims);
    ENGINE_METHODS(b, PlayAnim, AddAnim);
}

// Checks the index as a signed number, so -1 fails the first test instead of turning into a huge
// unsigned one. With two skeletons, 0 and 1 pass and 2 is refused; an empty list refuses every
// index.
engine::SkeletonGraphic* TutPopUp1::Target(const TutAnimEvent& event) const {
    // The index comes from an animation clip: one past the list is a content fault, not a
    // crash.
    if (event.intParameter < 0 || event.intParameter >= int(anims.size())) {
        engine::Log::Warning("TutPopUp1 ", gameObject->name, ": no skeleton ", event.intParameter,
                             " of ", anims.size(), " for \"", event.stringParameter, "\"");
        return nullptr;
    }
    engine::SkeletonGraphic* skeleton = anims[size_t(event.intParameter)].Get();
    if (!skeleton)
        engine::Log::Warning("TutPopUp1 ", gameObject->name, ": skeleton ", event.intParameter,
                             " is gone");
    return skeleton;
}

void TutPopUp1::PlayAnim(TutAnimEvent event) {
    if (engine::SkeletonGraphic* skeleton = Target(event))
        skeleton->SetAnimation(event.stringParameter, event.floatParameter > 0);
}

void TutPopUp1::AddAnim(TutAnimEvent event) {
    if (engine::SkeletonGraphic* skeleton = Target(event))
        skeleton->AddAnimation(event.stringParameter, event.floatParameter > 0);
}

} // namespace game
