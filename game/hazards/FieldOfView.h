#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

namespace game {

class CamWarning;

// A view cone at a camera's gun point: every few tenths of a second it lists the targets
// within `viewRadius` and `viewAngle` of the gun point's right axis that a ray on `playerMask`
// reaches. It watches only while its camera is active.
class FieldOfView : public engine::Component {
public:
    float viewRadius = 5;
    // The whole opening, in degrees.
    float viewAngle = 60;
    uint32_t targetMask = 0;
    uint32_t playerMask = 0;
    // For drawing the cone in the editor only.
    float meshResolution = 1;
    engine::Ref<engine::Transform> gunPoint;
    std::vector<engine::Transform*> visibleTargets;

    static constexpr float kDelay = 0.2f;

    static void Describe(engine::ComponentTypeBuilder<FieldOfView>& b);

    void SetUp(CamWarning* gun, bool change);
    void StartFindTargets();
    // The unit vector at `angleInDegrees`; a local angle is turned by the gun point's z angle.
    engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    // One pass of the query, also run by the watching loop.
    void FindVisibleTargets();

    CamWarning* GunControl() const { return gunControl.Get(); }
    bool IsChange() const { return isChange; }

private:
    engine::Sequence FindTargetsWithDelay(float delay);
    engine::Transform* Eye() const;

    engine::Ref<CamWarning> gunControl;
    bool isChange = false;
    engine::SequenceHandle finding;
    std::vector<engine::Collider2D*> inRadius;
};

} // namespace game
