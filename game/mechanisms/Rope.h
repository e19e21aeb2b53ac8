#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ValueTraits.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class BoxCollider2D;
class HingeJoint2D;
class Rigidbody2D;
class Sprite;
} // namespace engine

namespace game {

enum class SegmentSelectionMode { RoundRobin = 0, Random = 1 };
enum class LineOverflowMode { Round = 0, Shrink = 1, Extend = 2 };

// A hanging rope: a chain of segment bodies (its children, top first) joined by hinge joints,
// as laid out in the content. Each segment's first joint holds it to the one above (the first
// segment's to the world, or to `topHook`); the last segment's second joint, off unless
// something hangs below, takes `belowHook`. Its segments carry the rope's tag and layer: a rope
// tagged "Rope" is nothing a hero lands on.
class Rope : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> belowHook;
    engine::Ref<engine::Rigidbody2D> topHook;
    bool HangFirstSegment = false;
    bool HangLastSegment = false;

    // How the rope was laid out; nothing reads them while a level runs.
    std::vector<std::shared_ptr<const engine::Sprite>> SegmentPrefabs;
    SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
    LineOverflowMode OverflowMode = LineOverflowMode::Round;
    bool useBendLimit = true;
    int bendLimit = 45;
    float weight = 3;
    bool overideMass = false;
    bool overrideDistanceJoint = false;
    engine::Vector2 FirstSegmentConnectionAnchor;
    engine::Vector2 LastSegmentConnectionAnchor;
    float overlapFactor = 0;
    std::vector<engine::Vector3> nodes{{-3, 0, 0}, {3, 0, 0}};
    bool WithPhysics = true;
    bool distanceJoint = false;

    std::vector<engine::Rigidbody2D*> segmentRBs;
    std::vector<engine::BoxCollider2D*> bcs;
    std::vector<engine::HingeJoint2D*> joints;
    bool isSliced = false;

    static void Describe(engine::ComponentTypeBuilder<Rope>& b);

    void Start() override;
};

} // namespace game

template <> struct engine::EnumNames<game::SegmentSelectionMode> {
    static constexpr const char* const kNames[] = {"RoundRobin", "Random"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
template <> struct engine::EnumNames<game::LineOverflowMode> {
    static constexpr const char* const kNames[] = {"Round", "Shrink", "Extend"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 3;
};
