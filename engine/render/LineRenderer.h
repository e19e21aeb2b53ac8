#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A band through N points, in world space or in the object's local space, its width and
// colour running from the start values at the first point to the end values at the last.
// Beams, cables, threads, rails.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    static void Describe(ComponentTypeBuilder<LineRenderer>& b);

    int PositionCount() const { return int(positions.size()); }
    // New points start at the origin; negative counts mean 0.
    void SetPositionCount(int count);
    // Out-of-range indices read (0, 0, 0) and write nothing.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(const Vector3* points, int count);
    const std::vector<Vector3>& Positions() const { return positions; }
    void SetPositionList(const std::vector<Vector3>& points) {
        SetPositions(points.data(), int(points.size()));
    }

    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;

private:
    std::vector<Vector3> positions;
    std::vector<Vector2> flat;
    Mesh mesh;
    Rect localBounds;
};

} // namespace engine
