#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A fading band behind a moving object: while emitting it drops a point each time the object
// has moved `minVertexDistance`, and each point lives `time` seconds (game time). Width and
// colour run from the start values at the object to the end values at the oldest point.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float minVertexDistance = 0.05f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    // Most points kept; older ones go first when full. Fixed when the trail wakes.
    int maxPoints = 256;

    static void Describe(ComponentTypeBuilder<TrailRenderer>& b);

    // Removes every point; the trail starts again from where the object is.
    void Clear();
    int PointCount() const { return count; }

    void Awake() override;
    void OnEnable() override;
    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;

private:
    struct Point {
        Vector2 position;
        double born;
    };
    void Push(Vector2 p, double now);
    const Point& At(int i) const {
        return ring[size_t((head + i) % int(ring.size()))];
    } // 0 = oldest

    std::vector<Point> ring;
    int head = 0, count = 0;
    std::vector<Vector2> strip;
    std::vector<float> widths;
    std::vector<Color> colors;
    Mesh mesh;
    Rect bounds;
};

} // namespace engine
