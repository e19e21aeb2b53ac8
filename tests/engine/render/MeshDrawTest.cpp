#include "engine/render/detail/MeshDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/DrawList.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A ground outline point at (1e30, 1e30): its repeating texture coordinates once overflowed
// the cell count, and the cutting loop never ended (the test hung). Now it is stretched over
// one triangle.
TEST(MeshDrawTest, AbsurdCoordinatesEndAndStayBounded) {
    for (Vector2 far : {Vector2(1e30f, 1e30f), Vector2(-1e30f, 3e9f), Vector2(2.2e9f, 0.5f)}) {
        SCOPED_TRACE(far.x);
        Mesh mesh;
        mesh.AddTriangle(mesh.AddVertex({0, 0}, Color::White(), {0, 0}),
                         mesh.AddVertex(far, Color::White(), far),
                         mesh.AddVertex({0, 1}, Color::White(), {0, 1}));
        mesh.repeats = true;
        DrawList list;
        DrawMesh(list, mesh, nullptr, Affine2::Scale(1, 1), Color::White());
        EXPECT_LE(list.TriangleCount(), 1);
    }
}

} // namespace
