#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
} // namespace engine

namespace game {

// One bolt of a chain of lightning: a few jagged lines and a straight glow line between two
// points, redrawn with fresh jitter at each draw.
class LightningBolt {
public:
    std::vector<engine::Ref<engine::LineRenderer>> lineRenderer;
    engine::Ref<engine::LineRenderer> lightRenderer;
    float SegmentLength = 0.2f;

    // The glow's colour; its alpha is drawn anew at each draw.
    static constexpr float kGlowR = 0.5647f, kGlowG = 0.58823f, kGlowB = 1;
    // How far a jagged line's inner vertices stray, either way on each axis.
    static constexpr float kJitter = 0.1f;

    LightningBolt(float segmentLength, int index);

    int Index() const { return index; }
    bool IsActive() const { return isActive; }

    // Clones `lineRendererCount` jagged lines (their renderers off) and one glow line under
    // `parent`; the bolt is not active yet.
    void Init(int lineRendererCount, engine::GameObject* lineTemplate,
              engine::GameObject* lightTemplate, engine::Transform* parent);
    void Activate();
    void DrawLightning(engine::Vector2 source, engine::Vector2 target);

    // The vertices a jagged line gets for a bolt `distance` long.
    int VertexCount(float distance) const;

private:
    int index = 0;
    bool isActive = false;
};

} // namespace game
