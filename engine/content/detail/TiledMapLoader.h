#pragma once

#include "engine/content/PrefabData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Reads a Tiled map saved as JSON (.tmj) into a PrefabData, so that levels are drawn and edited
// in the Tiled editor and instantiated like any prefab. Both the Tiled of Debian (1.8) and newer
// ones are read; a map saved again from either means the same.
//
// Coordinates: 100 pixels are one world unit, and Tiled's y points down while the world's points
// up, so a point (x, y) of the map is (x / 100, -y / 100) in the world; the map's top-left corner
// is the origin. A rotation of r degrees (clockwise on screen in Tiled) is -r about z.
//
// The tree:
//   - the map is the root, named after the file ("Level 12"); its custom properties apply to it;
//   - each group layer and object layer is an object under its parent (layer name, offset as
//     position, visible as active), its objects and sub-layers its children in file order; tile
//     and image layers are not read (a warning says so);
//   - each map object is an object: its class is the name of a prefab, loaded from
//     prefabs/<class> (see SetPrefabFolder); Tiled 1.8 saves the class as "type", newer ones
//     as "class", and both are read. An object with no class is a plain object: name, pose and
//     active flag only. An object with no name takes the prefab's name, or "Object <id>".
//
// Shapes give the object its pose and, to every component of the object whose type has a field
// of that name, its geometry (in the object's own space, world units):
//   - polygon:   position = the polygon's origin; "points" (list of [x, y]), "closed" = true;
//   - polyline:  the same with "closed" = false;
//   - rectangle: position = the rectangle's centre; "size" ([w, h]), "points" (its four corners,
//                counter-clockwise from bottom-left), "closed" = true;
//   - ellipse:   position = the centre; "size", "radius" (half the smaller side);
//   - point:     position only; a tile object: position = its centre, "size".
// A polygon or polyline that no component takes is logged; rectangles and ellipses are often
// plain markers and are not.
//
// Custom properties override fields of the object's components, after the shape: a property
// "Type.field" sets that field of the object's first component of that type, a property "field"
// sets it on the first component that has such a field. Two names belong to the object itself:
// "tag" (string) and "layer" (a layer name or number). Property types map to values as:
//   int -> integer, float -> number, bool -> bool, string -> text, color (#AARRGGBB) -> colour,
//   file -> asset path (made relative to the content root, as the map names it relative to
//   itself), object -> reference to that map object (0: none), class -> record of its members,
//   enum -> its text or number.
// Maps and layers have no class in Tiled 1.8: a string property named "class" stands for it.
class TiledMapLoader {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    // `source` is the map's content path: it names the map in log lines, gives the root its
    // name, and is where file properties are relative to.
    static std::shared_ptr<const PrefabData> FromText(std::string_view text,
                                                      const std::string& source);
    static std::shared_ptr<const PrefabData> FromFile(const std::string& file,
                                                      const std::string& source);

    // The content folder that object classes name prefabs in ("prefabs" unless told).
    static void SetPrefabFolder(const std::string& folder);
    static std::string PrefabFolder();
};

} // namespace engine
