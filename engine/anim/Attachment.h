#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class AttachmentKind { Polygon, Rectangle, Circle, Image };

// What a slot draws: a flat vector shape (polygon, rounded rectangle, circle or ellipse, with
// a flat or vertical-gradient fill and an outline) or an image. It is turned into triangles in
// the space of its bone once, when the skeleton is loaded, so drawing only transforms points.
struct Attachment {
    std::string name;
    AttachmentKind kind = AttachmentKind::Polygon;
    Mesh mesh;                        // fill first, outline on top
    std::shared_ptr<Texture> texture; // images only; null draws nothing
    Rect bounds;                      // of the mesh, in bone space
};

} // namespace engine
