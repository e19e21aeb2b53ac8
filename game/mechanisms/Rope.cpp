/*
 * Prepares a rope already laid out as child objects: Start gathers its joints, bodies and
 * colliders, passes the rope's tag and layer on, and ties the end segments to the optional hooks.
 * The order of `segmentRBs` matters, since its front and back are taken as the first and last
 * segments.
 */
#include "game/mechanisms/Rope.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"

namespace game {

void Rope::Describe(engine::ComponentTypeBuilder<Rope>& b) {
    ENGINE_FIELDS(b, belowHook, topHook, HangFirstSegment, HangLastSegment, SegmentPrefabs,
                  SegmentsMode, OverflowMode, useBendLimit, bendLimit, weight, overideMass,
                  overrideDistanceJoint, FirstSegmentConnectionAnchor, LastSegmentConnectionAnchor,
                  overlapFactor, nodes, WithPhysics, distanceJoint);
    ENGINE_STATE(b, isSliced);
}

// Before the first physics step, so the hooks hold from the start.
void Rope::Start() {
    segmentRBs.clear();
    bcs.clear();
    joints.clear();
    gameObject->GetComponentsInChildren(joints, true);
    gameObject->GetComponentsInChildren(segmentRBs, true);
    gameObject->GetComponentsInChildren(bcs, true);
    // What hangs on the ends (a lantern laid out under the rope) is no segment.
    std::erase_if(segmentRBs, [this](engine::Rigidbody2D* body) {
        return body == belowHook.Get() || body == topHook.Get();
    });
    for (engine::BoxCollider2D* segment : bcs) {
        segment->gameObject->tag = gameObject->tag;
        segment->gameObject->layer = gameObject->layer;
    }
    // front() and back() on an empty vector are undefined, so a rope without segments stops here.
    if (segmentRBs.empty()) {
        engine::Log::Error("Rope ", gameObject->name, ": no segments");
        return;
    }
    if (HangLastSegment && belowHook) {
        std::vector<engine::HingeJoint2D*> own;
        segmentRBs.back()->gameObject->GetComponents(own);
        if (own.size() >= 2) {
            // The body is connected before the joint is enabled, so the joint does not start out
            // pulling toward whatever it was connected to before.
            own[1]->SetConnectedBody(belowHook.Get());
            own[1]->SetEnabled(true);
        } else {
            engine::Log::Error("Rope ", gameObject->name,
                               ": the last segment has no second joint to hang the hook on");
        }
    }
    if (HangFirstSegment && topHook) {
        std::vector<engine::HingeJoint2D*> own;
        segmentRBs.front()->gameObject->GetComponents(own);
        if (!own.empty()) own[0]->SetConnectedBody(topHook.Get());
    }
}

} // namespace game
