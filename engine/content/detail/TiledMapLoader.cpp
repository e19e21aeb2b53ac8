/*
 * Turns a Tiled map into PrefabData: the map, its group and object layers and their objects become
 * a tree of nodes, and a class on any of them names the prefab to copy in. The first walk
 * (Element, Layers, Objects) creates the nodes and queues each in `pending`. Once all exist, Shape
 * and then Properties run over that queue, so an object property can name an object that comes
 * later in the map. Pixels with y down become world units with y up on the way. Most bad content
 * is logged and skipped, but one coordinate beyond the limit refuses the whole map.
 */
#include "engine/content/detail/TiledMapLoader.h"

#include "engine/content/Resources.h"
#include "engine/content/detail/ContentContext.h"
#include "engine/content/detail/PrefabBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include "engine/content/JsonReader.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <unordered_map>

namespace engine {

namespace {
using json::Reader;

// Pixels times this are world units. Where a y is converted, its sign is flipped as well.
constexpr float kScale = 1.0f / TiledMapLoader::kPixelsPerUnit;
// Map coordinates and sizes beyond this many pixels are not a level: refused before they reach
// drawing or physics, where they would overflow.
constexpr float kMaxPixels = PrefabBuilder::kMaxCoordinate * TiledMapLoader::kPixelsPerUnit;

// Guards prefabFolder, which maps loading on other threads may read while it is being set.
std::mutex folderMutex;
std::string prefabFolder = "prefabs";

// Names the root node after the map: "levels/cave.json" gives "cave".
std::string Stem(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// "levels/cave.json" gives "levels", and a path without a slash gives an empty string, which
// callers must not join with a "/".
std::string Directory(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Callers treat an empty result as "not given", so a missing key and an empty text mean the same
// to them.
std::string Text(const Reader& j, const char* key) {
    return j[key].AsText();
}

bool Flag(const Reader& j, const char* key, bool fallback) {
    return j[key].AsBool(fallback);
}

// Tiled writes colours as #AARRGGBB (alpha first), or #RRGGBB.
bool TiledColor(const std::string& text, Color& out) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Moves alpha from the front to the back, where FromHex is given it: "#80FF0000" becomes
    // "FF000080".
    if (hex.size() == 8) hex = hex.substr(2) + hex.substr(0, 2);
    // Other lengths, such as the short "#FFF", are refused here without asking FromHex.
    return hex.size() == 6 || hex.size() == 8 ? Color::FromHex(hex.c_str(), out) : false;
}

// Members of a class property: plain JSON values (the map does not say their types).
Value Plain(const Reader& j) {
    // Arrays of numbers stay lists; nothing is guessed to be a vector.
    if (j.IsArray()) {
        ValueList list;
        for (int i = 0; i < j.Size(); ++i)
            list.push_back(Plain(j.At(i)));
        return list;
    }
    if (j.IsObject()) {
        ValueRecord record;
        for (int i = 0; i < j.Size(); ++i)
            record.emplace_back(std::string(j.KeyAt(i)), Plain(j.MemberAt(i)));
        return record;
    }
    return j.Scalar();
}

// State for reading one map: the queue, the object ids and the `absurd` flag all belong to that
// map, so each one gets a fresh reader.
class MapReader {
public:
    MapReader(const std::string& source, std::string folder)
        : b(source), folder(std::move(folder)), directory(Directory(source)) {}

    std::shared_ptr<const PrefabData> Read(const Reader& map) {
        // The one check on the top level that refuses the file; the type and orientation checks
        // below only warn and go on.
        if (!map.IsObject() || !map.Has("layers")) {
            Log::Error(b.Source(), ": not a Tiled map (no \"layers\"); nothing loaded");
            return nullptr;
        }
        if (std::string type = Text(map, "type"); !type.empty() && type != "map")
            Log::Warning(b.Source(), ": Tiled file of type ", type, ", read as a map");
        if (std::string orientation = Text(map, "orientation");
            !orientation.empty() && orientation != "orthogonal")
            Log::Warning(b.Source(), ": ", orientation, " map read as orthogonal");

        // First pass: every object, so that object properties may name any of them.
        int root = Element(map, -1, Stem(b.Source()), ClassOf(map, true));
        Layers(map, root);
        // Second pass: shapes, then properties.
        for (const Pending& p : pending) {
            if (p.shape) Shape(p.json, p.node, p.instance);
            // Follows Shape for the same node on purpose: a property the author typed, such as
            // "size" or "radius", replaces the value taken from the drawn shape.
            Properties(p.json, p.node, p.instance, p.classInProperty);
        }
        // Tested only at the end because Shape can raise the flag too, and by then the other
        // problems of the map have been logged.
        if (absurd) return nullptr;
        return b.Finish();
    }

private:
    // A node waiting for the second pass. `shape` is set for objects only, as maps and layers have
    // no geometry, and `classInProperty` tells Properties that "class" has been used up.
    struct Pending {
        Reader json;
        int node;
        bool instance;
        bool shape;
        bool classInProperty;
    };

    struct Class {
        std::string name;
        bool fromProperty = false;
    };

    // The class of a map object ("class", or "type" from Tiled 1.8); of a map or layer ("class",
    // or the string property "class" where Tiled 1.8 has none).
    static Class ClassOf(const Reader& j, bool propertyFallback) {
        // A "class" key wins wherever it appears; the fallbacks differ by kind of element.
        if (std::string c = Text(j, "class"); !c.empty()) return {c, false};
        // Only objects may fall back to "type". On a map or layer that key holds the kind, such as
        // "objectgroup", which would be taken for the name of a prefab.
        if (!propertyFallback) return {Text(j, "type"), false};
        Reader props = j["properties"];
        for (int i = 0; props.IsArray() && i < props.Size(); ++i)
            if (Reader p = props.At(i); Text(p, "name") == "class" && p["value"].IsText())
                return {p["value"].AsText(), true};
        return {};
    }

    // A map, layer or object: a prefab instance when it has a class, else a plain object.
    int Element(const Reader& j, int parent, const std::string& name, const Class& cls,
                bool shape = false, const std::string& unnamed = "GameObject") {
        // Stays -1 unless a prefab could be copied. A class whose prefab is missing or empty thus
        // still ends in a plain node, which keeps the children, the position and the object id
        // usable.
        int node = -1;
        bool instance = false;
        if (!cls.name.empty()) {
            // Class "Door" in folder "prefabs" asks for "prefabs/Door"; with an empty folder the
            // class is the path itself.
            std::string path = folder.empty() ? cls.name : folder + "/" + cls.name;
            std::string where =
                (parent >= 0 ? b.PathOf(parent) + "/" : "") + (name.empty() ? cls.name : name);
            std::shared_ptr<const PrefabData> prefab;
            {
                // The inner block limits the context to the nested load.
                ContentContext context(b.Source(), where);
                prefab = Resources::LoadPrefab(path);
            }
            if (prefab && !prefab->roots.empty()) {
                node = b.AddInstance(parent, *prefab);
                instance = true;
                if (!name.empty()) b.Node(node).name = name;
            } else if (prefab) {
                Log::Error(b.Source(), ": ", where, ": prefab ", path, " holds no object");
            }
        }
        if (node < 0) node = b.AddNode(parent, !name.empty() ? name : unnamed);
        PrefabNode& n = b.Node(node);
        // The fallback is the state the node has now, so an instance without "visible" keeps what
        // its prefab says.
        n.active = Flag(j, "visible", n.active);
        // Parents are queued before their children, and the second pass keeps that order.
        pending.push_back({j, node, instance, shape, cls.fromProperty});
        return node;
    }

    // Groups contain layers and so come back here with the group's node as parent; object layers
    // end the recursion in Objects.
    void Layers(const Reader& j, int parent) {
        Reader layers = j["layers"];
        for (int i = 0; layers.IsArray() && i < layers.Size(); ++i) {
            Reader layer = layers.At(i);
            std::string type = Text(layer, "type");
            std::string name = Text(layer, "name");
            // Skipped before a node is made, so tile and image layers leave nothing in the tree.
            if (type != "group" && type != "objectgroup") {
                Log::Warning(b.Source(), ": ", b.PathOf(parent), ": layer ", name, " (",
                             type.empty() ? "no type" : type,
                             ") is not read; levels are drawn with objects");
                continue;
            }
            int node = Element(layer, parent, name, ClassOf(layer, true));
            PrefabNode& n = b.Node(node);
            // The layer's offset goes on its own node, replacing the position a prefab may have
            // brought, and the objects below keep their coordinates as written. An offsety of 16
            // pixels moves the layer down, hence the minus.
            n.position = {Coordinate(layer, "offsetx", node) * kScale,
                          -Coordinate(layer, "offsety", node) * kScale, 0};
            if (type == "group")
                Layers(layer, node);
            else
                Objects(layer, node);
        }
    }

    void Objects(const Reader& layer, int parent) {
        Reader objects = layer["objects"];
        for (int i = 0; objects.IsArray() && i < objects.Size(); ++i) {
            Reader object = objects.At(i);
            if (!object.IsObject()) continue;
            // 0 stands for "no id" and is also what an unset object property holds, so it must
            // never be entered in nodeOfId.
            int id = object["id"].AsInt().value_or(0);
            std::string name = Text(object, "name");
            // The id in the fallback name, such as "Object 12", lets log lines about unnamed
            // objects be traced in Tiled.
            int node = Element(object, parent, name, ClassOf(object, false), true,
                               "Object " + std::to_string(id));
            // The node is still made from what the map itself says about the object.
            if (object.Has("template"))
                Log::Error(object.Where(), b.PathOf(node), ": ",
                           "object templates are not read; detach the object ",
                           "from its template in Tiled");
            if (id > 0) nodeOfId[id] = node;
        }
    }

    // Pose from the object's shape, and its geometry to the components that take it.
    // A coordinate or size in pixels: 0 when missing or mistyped (logged); beyond kMaxPixels
    // the map is refused.
    float Coordinate(const Reader& o, const char* key, int node) {
        Reader v = o[key];
        if (!v.Exists()) return 0;
        if (!v.IsNumber()) {
            v.Error(b.PathOf(node), ": should be a number, not ", v.Dump(), "; 0 used");
            return 0;
        }
        // A number that can't be given as a double comes back as HUGE_VAL and so fails the limit
        // below; NaN would fail it as well.
        double d = v.AsDouble(HUGE_VAL);
        if (std::abs(d) <= kMaxPixels) return float(d);
        // Only the first one is logged, since it already decides the fate of the map. The 0
        // returned lets the rest be read for its other errors.
        if (!absurd)
            v.Error(b.PathOf(node), ": ", v.Dump(), " is beyond ", kMaxPixels,
                    " pixels; the map is not loaded");
        absurd = true;
        return 0;
    }

    // Tiled places a rectangle by its top-left corner and turns it about that point, while the
    // node is to sit at the centre. So the offset from corner to centre is turned first. With x
    // 100, y 50, width 40, height 20 and rotation 90, turned(20, 10) gives (90, 70), which becomes
    // (90, -70) times kScale with a rotation of -90.
    void Shape(const Reader& o, int node, bool instance) {
        PrefabNode& n = b.Node(node);
        float x = Coordinate(o, "x", node), y = Coordinate(o, "y", node);
        float w = Coordinate(o, "width", node), h = Coordinate(o, "height", node);
        float r = o["rotation"].AsNumber(0);
        // A rotation that isn't finite, or is beyond a thousand turns, is dropped in favour of
        // none.
        if (!std::isfinite(r) || std::abs(r) > 360 * 1000) r = 0;
        float rad = r * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        // In Tiled's own frame (y down), turning clockwise on screen by r.
        auto turned = [&](float dx, float dy) {
            // With y pointing down, this rotation formula runs clockwise as seen on screen, the
            // way Tiled counts its angles.
            return Vector2(x + c * dx - s * dy, y + s * dx + c * dy);
        };
        auto world = [](Vector2 p) { return Vector3(p.x * kScale, -p.y * kScale, 0); };

        // Field names with the values this shape offers; left empty for points and texts, which
        // have a position only.
        std::vector<std::pair<std::string, Value>> geometry;
        // Right as it stands for polygons, polylines, points and texts, whose x and y are already
        // their origin; the other shapes replace it with their centre.
        Vector2 origin(x, y);
        const char* kind = nullptr;
        auto points = [&](const Reader& list) {
            ValueList out;
            for (int i = 0; list.IsArray() && i < list.Size(); ++i) {
                Reader p = list.At(i);
                // Points are relative to the object's origin and are left unturned, because the
                // node's own rotation is set below; turning them here as well would count it
                // twice.
                out.push_back(
                    Vector2(Coordinate(p, "x", node) * kScale, -Coordinate(p, "y", node) * kScale));
            }
            return out;
        };
        // The order matters: a rectangle has no mark of its own, so it is whatever remains once
        // every other kind has been ruled out.
        if (Reader poly = o["polygon"]; poly.Exists()) {
            kind = "polygon";
            geometry = {{"points", points(poly)}, {"closed", true}};
        } else if (Reader line = o["polyline"]; line.Exists()) {
            kind = "polyline";
            geometry = {{"points", points(line)}, {"closed", false}};
        } else if (Flag(o, "point", false) || o.Has("text")) {
            // Position only.
        } else if (o.Has("gid")) {
            // The centre lies above the corner, so with y down the offset is negative: a 32 by 32
            // tile at (0, 32) has its centre at (16, 16).
            origin = turned(w / 2, -h / 2); // tile objects hang from their bottom-left corner
            geometry = {{"size", Vector2(w * kScale, h * kScale)}};
        } else {
            origin = turned(w / 2, h / 2);
            Vector2 size(w * kScale, h * kScale);
            if (Flag(o, "ellipse", false)) {
                // The radius comes from the shorter side: an ellipse of 64 by 32 pixels gives 16
                // pixels, scaled to world units.
                geometry = {{"size", size}, {"radius", std::min(size.x, size.y) / 2}};
            } else {
                Vector2 half = size / 2;
                // Corners around the centre, counter-clockwise from the lower left with y up. Size
                // and outline are both offered, and a component gets the ones it has fields for.
                ValueList corners{Vector2(-half.x, -half.y), Vector2(half.x, -half.y),
                                  Vector2(half.x, half.y), Vector2(-half.x, half.y)};
                geometry = {{"size", size}, {"points", std::move(corners)}, {"closed", true}};
            }
        }
        // Replaces the position and rotation from the prefab's root; its scale is kept.
        n.position = world(origin);
        // Negated because a clockwise turn with y down is a negative angle with y up.
        n.rotation = Quaternion::Euler(0, 0, -r);

        bool taken = false;
        // Every component that has a matching field gets the value, so a drawing and a physics
        // component can share one outline. FindField is asked first because SetField would log
        // each miss.
        if (instance)
            for (int i = 0; i < int(n.components.size()); ++i)
                for (auto& [field, value] : geometry)
                    if (n.components[i].type->FindField(field)) {
                        b.SetField(node, i, field, value);
                        taken = true;
                    }
        // Only an outline is worth a warning, as its points would be lost; `kind` stays null for
        // the other shapes.
        if (kind && !taken)
            Log::Warning(b.Where(node), "no component takes the ", kind,
                         " (a field \"points\"); only its position is used");
    }

    // "layer" and "tag" go to the node. Other names are fields: "Type.field" picks the component,
    // and a bare "field" goes to the first one that has it. They are applied in map order, so a
    // later duplicate wins.
    void Properties(const Reader& j, int node, bool instance, bool skipClass) {
        Reader props = j["properties"];
        for (int i = 0; props.IsArray() && i < props.Size(); ++i) {
            Reader p = props.At(i);
            std::string name = Text(p, "name");
            // The "class" property is skipped only when it chose the prefab; otherwise it is a
            // property like any other.
            if (name.empty() || (skipClass && name == "class")) continue;
            std::string type = Text(p, "type");
            b.At(p["value"]);
            if (name == "layer" && (type == "string" || type == "int")) {
                // The value's own kind, not the declared type: a hand-edited map may say int
                // and hold true, null or nothing.
                Reader v = p["value"];
                int layer =
                    v.IsText() ? engine::Layers::FromName(v.AsText()) : v.AsInt().value_or(-1);
                if (layer >= 0 && layer < engine::Layers::kCount)
                    b.Node(node).layer = layer;
                else
                    Log::Error(b.Where(node), "property layer: no layer ", v.Dump(), "; kept ",
                               engine::Layers::Name(b.Node(node).layer));
                continue;
            }
            Value value = PropertyValue(p, type, node, name);
            if (name == "tag" && type == "string") {
                // A value that isn't text despite its declared type clears the tag.
                b.Node(node).tag = value.As<std::string>() ? *value.As<std::string>() : "";
                continue;
            }
            // Comes after "layer" and "tag", which work on plain objects too.
            if (!instance) {
                Log::Error(b.Where(node), "property ", name,
                           ": the object has no class, so no component takes it; ignored");
                continue;
            }
            std::string field = name;
            int component;
            // Split at the last dot, so a type name may contain dots itself.
            if (size_t dot = name.rfind('.'); dot != std::string::npos) {
                std::string typeName = name.substr(0, dot);
                field = name.substr(dot + 1);
                component = b.FindComponent(node, typeName);
                if (component < 0) {
                    Log::Error(b.Where(node), "property ", name, ": no ", typeName,
                               " component; ignored");
                    continue;
                }
            } else {
                component = b.FindComponentWithField(node, field);
                if (component < 0) {
                    Log::Error(b.Where(node), "property ", name,
                               ": no component has a field of that name; ignored");
                    continue;
                }
            }
            // For an object property, none is a real value: it clears a reference that the prefab
            // had set. For the other types it means there is nothing usable, and the field keeps
            // what it had.
            if (value.IsNone() && type != "object") continue; // an unset colour or bad value
            b.SetField(node, component, field, std::move(value));
        }
    }

    // Turns a Tiled object id into a reference to its node. It relies on the first pass being
    // over, as only then is nodeOfId complete. Id 0, or a value that gives no int, is a quiet
    // "none".
    Value ObjectOfId(const Reader& v, int node, const std::string& name) {
        int id = v.AsInt().value_or(0);
        if (id == 0) return Value();
        auto target = nodeOfId.find(id);
        if (target == nodeOfId.end()) {
            Log::Error(b.Where(node), "property ", name, ": no object with id ", id,
                       " in the map; the reference is left empty");
            return Value();
        }
        return PrefabData::NodeRef(target->second);
    }

    // Converts by the declared type but checks the actual kind of value, since the two can
    // disagree. A result of none tells Properties to leave the field alone, except for object
    // properties.
    Value PropertyValue(const Reader& p, const std::string& type, int node,
                        const std::string& name) {
        Reader v = p["value"];
        if (!v.Exists()) return Value();
        if (type == "color") {
            Color color;
            // An empty text is a colour left unset, so nothing is logged and the component keeps
            // its own.
            if (v.IsText() && v.AsText().empty()) return Value();
            if (v.IsText() && TiledColor(v.AsText(), color)) return color;
            Log::Error(b.Where(node), "property ", name, ": ", v.Dump(),
                       " is not a colour; ignored");
            return Value();
        }
        if (type == "file") {
            std::string file = v.AsText();
            // An empty file name is passed on as empty text, not none, so it does overwrite the
            // field.
            if (file.empty()) return std::string();
            if (file[0] == '/') return file;
            // Relative paths start at the map's directory: in "levels/cave.json",
            // "../sprites/a.png" is joined to "levels/../sprites/a.png" and then normalized.
            return Resources::NormalizePath(directory.empty() ? file : directory + "/" + file);
        }
        if (type == "object") return ObjectOfId(v, node, name);
        if (type == "class" && v.IsObject()) {
            // The map does not say the members' types. An event call's "target" is an object
            // of the map (Tiled saves its id), so a prop's binding can name what it drives.
            ValueRecord record;
            for (int i = 0; i < v.Size(); ++i) {
                std::string member(v.KeyAt(i));
                Reader m = v.MemberAt(i);
                // {"target": 7} becomes a reference to object 7, while a text target stays text.
                // This holds for direct members only; deeper ones go through Plain and keep their
                // number.
                record.emplace_back(member, member == "target" && m.IsNumber()
                                                ? ObjectOfId(m, node, name + "." + member)
                                                : Plain(m));
            }
            return record;
        }
        if (type == "int" && v.IsNumber()) {
            // Takes whole numbers only: 2.5, or one too large for 64 bits, falls through to the
            // error.
            if (auto i = v.AsInt64()) return *i;
            Log::Error(b.Where(node), "property ", name, ": ", v.Dump(),
                       " is not a whole number in range; ignored");
            return Value();
        }
        // Makes sure that a whole number such as 3 in a float property arrives as a floating-point
        // value, not as an integer.
        if (type == "float" && v.IsNumber()) return v.AsDouble(0);
        return Plain(v); // bool, string, class (a record), and enums by text or number
    }

    PrefabBuilder b;
    // A copy taken when the reader is made, so one map uses the same folder throughout even if the
    // setting changes meanwhile.
    std::string folder;
    std::string directory;
    std::vector<Pending> pending;
    // Tiled object ids to node indexes; layers and the map itself aren't in it.
    std::unordered_map<int, int> nodeOfId;
    // Once set it is never cleared: the map gives null in the end.
    bool absurd = false;
};
} // namespace

std::shared_ptr<const PrefabData> TiledMapLoader::FromText(std::string_view text,
                                                           const std::string& source) {
    json::Document doc;
    if (!doc.Parse(text, source)) return nullptr;
    // `doc` stays alive until the temporary reader is gone, as the pending entries hold readers
    // into it.
    return MapReader(source, PrefabFolder()).Read(doc.Root());
}

std::shared_ptr<const PrefabData> TiledMapLoader::FromFile(const std::string& file,
                                                           const std::string& source) {
    return PrefabFromFile(file, source, FromText);
}

// Takes effect for maps read from now on; a load already under way keeps its copy.
void TiledMapLoader::SetPrefabFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    prefabFolder = folder;
}

std::string TiledMapLoader::PrefabFolder() {
    // Returns by value, with the copy made while the lock is held. A reference would let the
    // caller read the string during a later SetPrefabFolder.
    std::lock_guard lock(folderMutex);
    return prefabFolder;
}

} // namespace engine
