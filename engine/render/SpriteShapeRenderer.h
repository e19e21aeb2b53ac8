#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteShapeProfile.h"

#include <memory>
#include <vector>

namespace engine {

// A closed outline (local points, in order) whose inside is filled with its profile's fill
// sprite, repeated at its size in local units, and edged with the profile's edge band. The
// profile is shared: changing it changes every shape using it. Ground and walls of levels.
class SpriteShapeRenderer : public Renderer {
public:
    std::shared_ptr<SpriteShapeProfile> profile;
    Color color = Color::White();
    // Rounds the outline through its points (a closed Catmull-Rom curve, `splineDetail`
    // pieces between two points) instead of straight edges.
    bool smooth = false;
    int splineDetail = 8;

    static void Describe(ComponentTypeBuilder<SpriteShapeRenderer>& b);

    int PointCount() const { return int(points.size()); }
    // Out-of-range indices read (0, 0) and write nothing.
    Vector2 GetPosition(int index) const;
    void SetPosition(int index, Vector2 local);
    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(const std::vector<Vector2>& localPoints);

    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;

private:
    void Rebuild();

    std::vector<Vector2> points;
    std::vector<Vector2> outline; // points after smoothing
    std::vector<int> scratch;
    Mesh fill, edge;
    Rect localBounds;
    unsigned pointsVersion = 1, builtPointsVersion = 0, builtProfileVersion = 0;
    const SpriteShapeProfile* builtProfile = nullptr;
    bool builtSmooth = false;
    int builtDetail = 0;
};

} // namespace engine
