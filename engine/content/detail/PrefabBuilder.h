#pragma once

#include "engine/content/JsonReader.h"
#include "engine/content/PrefabData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Assembles a PrefabData for the content loaders (our JSON format, Tiled maps): nodes, nested
// prefab instances, components, field values and overrides, with one log line for each piece
// of bad content, naming the file, the object and the field. Loaders work in two passes: the
// structure first (every node named and placed), then the values, so that a reference may name
// any object of the file, before or after its own.
class PrefabBuilder {
public:
    // Content coordinates and sizes (world units) beyond this are absurd: refused by the
    // loaders before they reach drawing or physics, where they would overflow.
    static constexpr float kMaxCoordinate = 1e5f;

    explicit PrefabBuilder(std::string source);

    const std::string& Source() const { return data->Source(); }
    int NodeCount() const { return int(data->nodes.size()); }
    PrefabNode& Node(int node) { return data->nodes[node]; }
    std::string PathOf(int node) const { return data->PathOf(node); }

    // A plain node under `parent` (-1: a root).
    int AddNode(int parent, const std::string& name);
    // A copy of the first root of `nested` and its subtree under `parent`; its own field values
    // keep naming their file in log lines.
    int AddInstance(int parent, const PrefabData& nested);

    // The node at `path`: from the top of the file, its first name a root's ("Level/Door"), or
    // below `base` when given ("Door"; "" is `base` itself). -1 when none; `matches` tells how
    // many objects the path fits, so that callers can warn about duplicate names.
    int Find(std::string_view path, int base = -1, int* matches = nullptr) const;

    // A component of a registered type; -1, logged, when content names no type we can make.
    int AddComponent(int node, const std::string& typeName, bool enabled = true);
    // The first component of a node with this type name, or with a field of this name; -1.
    int FindComponent(int node, std::string_view typeName) const;
    int FindComponentWithField(int node, const std::string& field) const;

    // Sets a field, replacing a value given before (an override); false, logged, when the type
    // has no such field. `alternative` as in PrefabField.
    bool SetField(int node, int component, const std::string& field, Value value,
                  Value alternative = {});

    // An author's reference ("Level/Door", "Level/Door:SpriteRenderer", "" for none), for the
    // field `field` of component `component` on `node`: a node reference, or none (logged)
    // when the path names no object.
    Value Reference(std::string_view text, int node, int component, const std::string& field);

    // Where in the file the loader reads now ("children[0].components[1].fields.count"):
    // named by the lines that follow and kept with the fields set, for lines at instantiation.
    // Its path is only written out when a line or a field needs it.
    void At(const json::Reader& value) { place = value; }

    // "file: json.path: Object/Path: Type.field: " for log lines about content.
    std::string Where(int node, int component = -1, std::string_view field = {}) const;

    std::shared_ptr<const PrefabData> Finish();

private:
    struct TypeCheck {
        int target;
        std::string type;
        std::string where;
        std::string text;
    };

    std::shared_ptr<PrefabData> data;
    std::vector<TypeCheck> typeChecks;
    json::Reader place;
};

// True when the value holds references (object paths) anywhere inside.
bool HasReferences(const Value& value);

// The loaders' file step: the text of `file` handed to `fromText`; a file that cannot be read
// is logged against `source` and gives nothing.
using PrefabFromText = std::shared_ptr<const PrefabData> (*)(std::string_view text,
                                                             const std::string& source);
std::shared_ptr<const PrefabData> PrefabFromFile(const std::string& file, const std::string& source,
                                                 PrefabFromText fromText);

} // namespace engine
