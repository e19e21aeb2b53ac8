/*
 * Turns a Tiled JSON map into prefab data. The text is parsed, then a reader walks the tree twice:
 * the first walk makes a node for the map and for each group, object layer and object it reads,
 * and queues them; the second applies geometry and custom properties to the queued nodes.
 * References between objects go through a table from Tiled ids to nodes, which is complete before
 * the second walk starts. Queued entries point into the parsed JSON, so it must stay alive and
 * unchanged until reading ends.
 */
#include "engine/content/TiledMapLoader.h"
#include "engine/core/FileText.h"

#include "engine/content/ContentContext.h"
#include "engine/content/PrefabBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Color.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include "engine/content/JsonScalar.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <numbers>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// Factor from Tiled pixels to world units, applied to positions, sizes and points alike.
constexpr float kScale = 1.0f / TiledMapLoader::kPixelsPerUnit;

// Guards prefabFolder, since maps can be read on a loading thread while the game sets the folder.
std::mutex folderMutex;
// Put before a class name to form the prefab path: class "Door" loads "prefabs/Door". When empty,
// the class name is the whole path.
std::string prefabFolder = "prefabs";

// "levels/Block/Level 12.tmj" gives "Level 12"; a dot at the very start is not taken for an
// extension.
std::string Stem(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string Directory(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A member of the wrong type counts as absent: "width": "12" gives the fallback, not 12. The two
// readers below treat wrong types the same way.
float Number(const Json& j, const char* key, float fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Tiled writes colours as #AARRGGBB (alpha first), or #RRGGBB.
bool TiledColor(const std::string& text, Color& out) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Moves alpha to the end, the order FromHex is given: "80FF0000" becomes "FF000080". Other
    // lengths, such as "#FFF", are refused below.
    if (hex.size() == 8) hex = hex.substr(2) + hex.substr(0, 2);
    return hex.size() == 6 || hex.size() == 8 ? Color::FromHex(hex.c_str(), out) : false;
}

// Members of a class property: plain JSON values (the map does not say their types).
Value Plain(const Json& j) {
    if (auto scalar = JsonScalar(j)) return *scalar;
    switch (j.type()) {
    case Json::value_t::array: {
        ValueList list;
        for (const Json& item : j)
            list.push_back(Plain(item));
        return list;
    }
    case Json::value_t::object: {
        // ordered_json keeps members in file order, so the record has that order too.
        ValueRecord record;
        for (const auto& item : j.items())
            record.emplace_back(item.key(), Plain(item.value()));
        return record;
    }
    default:
        return Value();
    }
}

// Holds the state for reading one map. Make a new reader for each map, since the queue and the id
// table are never cleared.
class MapReader {
public:
    MapReader(const std::string& source, std::string folder)
        : b(source), folder(std::move(folder)), directory(Directory(source)) {}

    std::shared_ptr<const PrefabData> Read(const Json& map) {
        // A missing "layers" is the one thing that refuses the map; an unexpected type or
        // orientation just logs a warning and reading goes on.
        if (!map.is_object() || !map.contains("layers")) {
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
            // Geometry is set first, so a property naming the same field, such as "size", is
            // applied after it.
            if (p.shape) Shape(*p.json, p.node, p.instance);
            Properties(*p.json, p.node, p.instance, p.classInProperty);
        }
        return b.Finish();
    }

private:
    // Work left for the second pass. The json pointer refers into the map held by FromText, which
    // outlives Read.
    struct Pending {
        const Json* json;
        int node;
        // True when the node came from a prefab and so can have components to take fields.
        bool instance;
        // True for map objects; the map and its layers have no geometry to read.
        bool shape;
        // The class was itself found among the custom properties, so Properties must not try to
        // set it as a field.
        bool classInProperty;
    };

    struct Class {
        std::string name;
        bool fromProperty = false;
    };

    // The class of a map object ("class", or "type" from Tiled 1.8); of a map or layer ("class",
    // or the string property "class" where Tiled 1.8 has none).
    static Class ClassOf(const Json& j, bool propertyFallback) {
        if (std::string c = Text(j, "class"); !c.empty()) return {c, false};
        // For a map or layer "type" is its kind, such as "objectgroup", and must not be used as a
        // class. An object's "type": "Door" does mean class Door.
        if (!propertyFallback) return {Text(j, "type"), false};
        if (auto props = j.find("properties"); props != j.end() && props->is_array())
            for (const Json& p : *props)
                if (Text(p, "name") == "class" && p.contains("value") && p["value"].is_string())
                    return {p["value"].get<std::string>(), true};
        return {};
    }

    // A map, layer or object: a prefab instance when it has a class, else a plain object.
    int Element(const Json& j, int parent, const std::string& name, const Class& cls,
                bool shape = false, const std::string& unnamed = "GameObject") {
        // Stays -1 when there is no class, or its prefab is missing or empty. A plain node is then
        // made, so children, position and references to this element still have a place to go.
        int node = -1;
        bool instance = false;
        if (!cls.name.empty()) {
            std::string path = folder.empty() ? cls.name : folder + "/" + cls.name;
            // Built by hand because the node does not exist yet, while the prefab load may already
            // need to log where it was asked for.
            std::string where =
                (parent >= 0 ? b.PathOf(parent) + "/" : "") + (name.empty() ? cls.name : name);
            std::shared_ptr<const PrefabData> prefab;
            {
                // The block ends the context right after the load, so later log lines are not tied
                // to this element.
                ContentContext context(b.Source(), where);
                prefab = Resources::LoadPrefab(path);
            }
            if (prefab && !prefab->roots.empty()) {
                node = b.AddInstance(parent, *prefab);
                instance = true;
                // A name in the map replaces the prefab's own; an unnamed element keeps the name
                // the prefab gave it.
                if (!name.empty()) b.Node(node).name = name;
            } else if (prefab) {
                Log::Error(b.Source(), ": ", where, ": prefab ", path, " holds no object");
            }
        }
        if (node < 0) node = b.AddNode(parent, !name.empty() ? name : unnamed);
        PrefabNode& n = b.Node(node);
        // Without a "visible" member the prefab's own active state is kept.
        n.active = Flag(j, "visible", n.active);
        // Stores the address of j, so callers must pass an element of the parsed map, never a
        // temporary.
        pending.push_back({&j, node, instance, shape, cls.fromProperty});
        return node;
    }

    // Calls itself for groups, so nested layers become children of their group's node.
    void Layers(const Json& j, int parent) {
        auto layers = j.find("layers");
        if (layers == j.end() || !layers->is_array()) return;
        for (const Json& layer : *layers) {
            std::string type = Text(layer, "type");
            std::string name = Text(layer, "name");
            if (type != "group" && type != "objectgroup") {
                Log::Warning(b.Source(), ": ", b.PathOf(parent), ": layer ", name, " (",
                             type.empty() ? "no type" : type,
                             ") is not read; levels are drawn with objects");
                continue;
            }
            int node = Element(layer, parent, name, ClassOf(layer, true));
            PrefabNode& n = b.Node(node);
            // Tiled's y points down and the world's up, hence the minus: an offsety of 50 pixels
            // moves the layer 50 pixels' worth down. A prefab layer's own position is overwritten.
            n.position = {Number(layer, "offsetx") * kScale, -Number(layer, "offsety") * kScale, 0};
            if (type == "group")
                Layers(layer, node);
            else
                Objects(layer, node);
        }
    }

    void Objects(const Json& layer, int parent) {
        auto objects = layer.find("objects");
        if (objects == layer.end() || !objects->is_array()) return;
        for (const Json& object : *objects) {
            if (!object.is_object()) continue;
            // 0 stands for no usable id. Such an object is still made, but it is left out of
            // nodeOfId and nothing can refer to it.
            int id = object.contains("id") && object["id"].is_number_integer()
                         ? object["id"].get<int>()
                         : 0;
            std::string name = Text(object, "name");
            int node = Element(object, parent, name, ClassOf(object, false), true,
                               "Object " + std::to_string(id));
            // Logged without skipping the object: it is built from the members the map itself
            // holds.
            if (object.contains("template"))
                Log::Error(b.Where(node), "object templates are not read; detach the object ",
                           "from its template in Tiled");
            // If two objects share an id, the later one takes the entry.
            if (id > 0) nodeOfId[id] = node;
        }
    }

    // Pose from the object's shape, and its geometry to the components that take it.
    void Shape(const Json& o, int node, bool instance) {
        PrefabNode& n = b.Node(node);
        float x = Number(o, "x"), y = Number(o, "y");
        float w = Number(o, "width"), h = Number(o, "height");
        float r = Number(o, "rotation");
        float rad = r * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        // In Tiled's own frame (y down), turning clockwise on screen by r.
        auto turned = [&](float dx, float dy) {
            // Turns an offset around the object's own corner, which is Tiled's pivot. With x 100,
            // y 50, width 40, height 20 and rotation 90, the centre offset (20, 10) lands at (100
            // - 10, 50 + 20) = (90, 70).
            return Vector2(x + c * dx - s * dy, y + s * dx + c * dy);
        };
        // The y flip comes after the turning, so the rotation above can work wholly in Tiled's
        // frame.
        auto world = [](Vector2 p) { return Vector3(p.x * kScale, -p.y * kScale, 0); };

        std::vector<std::pair<std::string, Value>> geometry;
        Vector2 origin(x, y);
        const char* kind = nullptr;
        // Points are relative to the object's position and are not turned here; the node's
        // rotation does that.
        auto points = [&](const Json& list) {
            ValueList out;
            if (list.is_array())
                for (const Json& p : list)
                    out.push_back(Vector2(Number(p, "x") * kScale, -Number(p, "y") * kScale));
            return out;
        };
        if (auto poly = o.find("polygon"); poly != o.end()) {
            // kind is set for polygons and polylines alone, so other shapes that no component
            // takes pass without a warning.
            kind = "polygon";
            geometry = {{"points", points(*poly)}, {"closed", true}};
        } else if (auto line = o.find("polyline"); line != o.end()) {
            kind = "polyline";
            geometry = {{"points", points(*line)}, {"closed", false}};
        } else if (Flag(o, "point", false) || o.contains("text")) {
            // Position only.
        } else if (o.contains("gid")) {
            origin = turned(w / 2, -h / 2); // tile objects hang from their bottom-left corner
            geometry = {{"size", Vector2(w * kScale, h * kScale)}};
        } else {
            origin = turned(w / 2, h / 2);
            Vector2 size(w * kScale, h * kScale);
            if (Flag(o, "ellipse", false)) {
                // The radius is half the shorter side: a 2 by 1 ellipse gets 0.5.
                geometry = {{"size", size}, {"radius", std::min(size.x, size.y) / 2}};
            } else {
                Vector2 half = size / 2;
                // Corners around the centre, counter-clockwise from the bottom left with y up. A 2
                // by 1 rectangle starts at (-1, -0.5).
                ValueList corners{Vector2(-half.x, -half.y), Vector2(half.x, -half.y),
                                  Vector2(half.x, half.y), Vector2(-half.x, half.y)};
                geometry = {{"size", size}, {"points", std::move(corners)}, {"closed", true}};
            }
        }
        n.position = world(origin);
        // Tiled's rotation is clockwise on screen while a positive z angle turns
        // counter-clockwise, so 90 becomes -90.
        n.rotation = Quaternion::Euler(0, 0, -r);

        bool taken = false;
        if (instance)
            for (int i = 0; i < int(n.components.size()); ++i)
                for (auto& [field, value] : geometry)
                    if (n.components[i].type->FindField(field)) {
                        // Every component with a field of that name gets the value, not just the
                        // first. One match of any geometry field is enough to silence the warning
                        // below.
                        b.SetField(node, i, field, value);
                        taken = true;
                    }
        if (kind && !taken)
            Log::Warning(b.Where(node), "no component takes the ", kind,
                         " (a field \"points\"); only its position is used");
    }

    void Properties(const Json& j, int node, bool instance, bool skipClass) {
        auto props = j.find("properties");
        if (props == j.end() || !props->is_array()) return;
        for (const Json& p : *props) {
            std::string name = Text(p, "name");
            // Skips "class" just where it chose the prefab; on an object it is a property like any
            // other.
            if (name.empty() || (skipClass && name == "class")) continue;
            std::string type = Text(p, "type");
            Value value = PropertyValue(p, type, node, name);
            // A "tag" of another type is not the node's tag and goes on to the components as a
            // field.
            if (name == "tag" && type == "string") {
                b.Node(node).tag = value.As<std::string>() ? *value.As<std::string>() : "";
                continue;
            }
            if (name == "layer" && (type == "string" || type == "int")) {
                // The engine:: prefix is needed because this class has a method called Layers that
                // hides the namespace's name. A layer may be given by name or by index, and an
                // index outside 0 to kCount - 1 leaves the node's layer as it was.
                int layer = value.Is<std::string>()
                                ? engine::Layers::FromName(*value.As<std::string>())
                                : int(*value.As<int64_t>());
                if (layer >= 0 && layer < engine::Layers::kCount)
                    b.Node(node).layer = layer;
                else
                    Log::Error(b.Where(node), "property layer: no layer ",
                               value.Is<std::string>() ? *value.As<std::string>()
                                                       : std::to_string(*value.As<int64_t>()),
                               "; kept ", engine::Layers::Name(b.Node(node).layer));
                continue;
            }
            // Tag and layer work on any node; from here on a component is needed, and only prefab
            // instances can have one.
            if (!instance) {
                Log::Error(b.Where(node), "property ", name,
                           ": the object has no class, so no component takes it; ignored");
                continue;
            }
            std::string field = name;
            int component;
            // Splits at the last dot: "Door.speed" sets speed on the Door component. A name
            // without a dot goes to a component that has such a field.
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
            // Skipping leaves the prefab's value in place. An object reference goes through even
            // when empty, so the map can clear one that the prefab sets.
            if (value.IsNone() && type != "object") continue; // an unset colour or bad value
            b.SetField(node, component, field, std::move(value));
        }
    }

    Value PropertyValue(const Json& p, const std::string& type, int node, const std::string& name) {
        auto it = p.find("value");
        if (it == p.end()) return Value();
        const Json& v = *it;
        if (type == "color") {
            Color color;
            // An empty colour means unset in Tiled, so it gives no value and no log line.
            if (v.is_string() && v.get<std::string>().empty()) return Value();
            if (v.is_string() && TiledColor(v.get<std::string>(), color)) return color;
            Log::Error(b.Where(node), "property ", name, ": ", v.dump(),
                       " is not a colour; ignored");
            return Value();
        }
        if (type == "file") {
            std::string file = v.is_string() ? v.get<std::string>() : std::string();
            // An empty string rather than no value, so the field is still set; an asset field
            // reads an empty path as no asset.
            if (file.empty()) return std::string();
            if (file[0] == '/') return file;
            // Tiled writes file paths relative to the map. In "levels/Block/Level 12.tmj",
            // "../../sprites/Door.png" becomes "sprites/Door.png".
            return Resources::NormalizePath(directory.empty() ? file : directory + "/" + file);
        }
        if (type == "object") {
            int id = v.is_number_integer() ? v.get<int>() : 0;
            // Id 0 is Tiled's empty reference, so it is not reported as a missing object.
            if (id == 0) return Value();
            // The first pass has finished by now, so an object may refer to one that comes later
            // in the file.
            auto target = nodeOfId.find(id);
            if (target == nodeOfId.end()) {
                Log::Error(b.Where(node), "property ", name, ": no object with id ", id,
                           " in the map; the reference is left empty");
                return Value();
            }
            return PrefabData::NodeRef(target->second);
        }
        // The declared type decides, not how the number is written: a float property saved as 3
        // still becomes a double.
        if (type == "int" && v.is_number()) return v.get<int64_t>();
        if (type == "float" && v.is_number()) return v.get<double>();
        return Plain(v); // bool, string, class (a record), and enums by text or number
    }

    PrefabBuilder b;
    std::string folder;
    std::string directory;
    // Filled parent before child, and worked through in that order.
    std::vector<Pending> pending;
    std::unordered_map<int, int> nodeOfId;
};
} // namespace

std::shared_ptr<const PrefabData> TiledMapLoader::FromText(std::string_view text,
                                                           const std::string& source) {
    Json map;
    try {
        map = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        std::string message = e.what();
        // Cuts the library's prefix: "[json.exception.parse_error.101] parse error at..." is
        // logged from "parse error" on.
        if (size_t end = message.find("] "); message.rfind("[json.", 0) == 0 && end != message.npos)
            message.erase(0, end + 2);
        Log::Error(source, ": malformed JSON: ", message, "; nothing loaded");
        return nullptr;
    }
    // The reader gets its own copy of the folder name, so changing the folder during a read does
    // not split one map between two folders.
    return MapReader(source, PrefabFolder()).Read(map);
}

// file is what gets opened. source is the content path: it names the root node, starts the log
// lines and is the base for relative file properties.
std::shared_ptr<const PrefabData> TiledMapLoader::FromFile(const std::string& file,
                                                           const std::string& source) {
    auto text = ReadFileText(file);
    if (!text) {
        Log::Error(source, ": cannot read ", file, "; nothing loaded");
        return nullptr;
    }
    return FromText(*text, source);
}

void TiledMapLoader::SetPrefabFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    prefabFolder = folder;
}

// Returns a copy made under the lock; a reference would be read after the lock is gone.
std::string TiledMapLoader::PrefabFolder() {
    std::lock_guard lock(folderMutex);
    return prefabFolder;
}

} // namespace engine
