/*
 * Parses JSON text into PrefabData through two walks over the same JSON tree. The first creates
 * the nodes, expands nested prefabs and settles names; the second fills in layers, poses,
 * components and fields. A field may refer to an object written further down or renamed by an
 * override, so references wait until the whole structure stands. The walks share nodeOf, which
 * maps the address of a JSON object to its node index, so the tree must neither move nor change in
 * between. A wrong entry inside an object is logged and passed over, and reading goes on with the
 * next.
 */
#include "engine/content/PrefabLoader.h"
#include "engine/core/FileText.h"

#include "engine/content/ContentContext.h"
#include "engine/content/PrefabBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include "engine/content/JsonScalar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// These lists hold the keys allowed on each kind of object; CheckKeys warns about others. A plain
// node has no prefab to patch, so "fields" and "overrides" are unknown there, and an override
// patch may not hold overrides of its own.
const std::initializer_list<const char*> kNodeKeys = {
    "name", "tag", "layer", "active", "transform", "components", "children"};
const std::initializer_list<const char*> kInstanceKeys = {
    "prefab",    "name",       "tag",    "layer",     "active",
    "transform", "components", "fields", "overrides", "children"};
const std::initializer_list<const char*> kPatchKeys = {
    "name", "tag", "layer", "active", "transform", "fields", "components", "children"};

// Gives a default object name: "units/Orc.v2.json" becomes "Orc.v2". A dot at the very start is
// not taken for an extension, so ".orc" stays whole.
std::string Stem(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// An array of two or three numbers counts whether or not the field wants a vector; Field settles
// that doubt by keeping a second reading.
bool IsNumberArray(const Json& j) {
    return j.is_array() && (j.size() == 2 || j.size() == 3) &&
           std::all_of(j.begin(), j.end(), [](const Json& item) { return item.is_number(); });
}

// Searches at any depth, since the doubtful array may sit inside a list or a record. Iterating a
// JSON object here yields its values, not its keys.
bool HasVectorArray(const Json& j) {
    if (IsNumberArray(j)) return true;
    if (j.is_array() || j.is_object())
        return std::any_of(j.begin(), j.end(),
                           [](const Json& item) { return HasVectorArray(item); });
    return false;
}

// [x, y] or [x, y, z]; `z` fills a missing third number.
bool ReadVector(const Json& j, Vector3& out, float z) {
    if (!IsNumberArray(j)) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : z};
    return true;
}

// Holds the state of one read and is used once. A nested JSON prefab loaded on the way has a
// Reader, builder and maps of its own, so node indices of the two files do not mix.
class Reader {
public:
    explicit Reader(const std::string& source) : b(source) {}

    std::shared_ptr<const PrefabData> Read(const Json& top) {
        // An object with "roots" is read as a list of roots whatever else it holds; without that
        // key the object itself is the single root.
        if (top.is_object() && top.contains("roots")) {
            const Json& roots = top["roots"];
            for (const auto& item : top.items())
                if (item.key() != "roots")
                    Log::Warning(b.Source(), ": unknown key \"", item.key(), "\"; ignored");
            if (!roots.is_array()) {
                Log::Error(b.Source(), ": \"roots\" must be a list of objects");
                return nullptr;
            }
            // The structure of all roots is finished before any values, so a field in the first
            // root can refer to an object in the last.
            for (const Json& root : roots)
                Structure(root, -1);
            for (const Json& root : roots)
                Values(root);
        } else if (top.is_object()) {
            Structure(top, -1);
            Values(top);
        } else {
            Log::Error(b.Source(), ": the file must hold an object, or {\"roots\": [...]}, not ",
                       top.type_name());
            return nullptr;
        }
        return b.Finish();
    }

private:
    // ---- first pass: which objects there are, and their names ----

    int Structure(const Json& j, int parent) {
        // A child that is not an object gets no nodeOf entry, so the second walk skips it without
        // another log line.
        if (!j.is_object()) {
            Log::Error(parent >= 0 ? b.Where(parent) : b.Source() + ": ",
                       "a child must be an object, not ", j.type_name(), "; left out");
            return -1;
        }
        std::string name;
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string())
                name = it->get<std::string>();
            else
                Log::Error(parent >= 0 ? b.Where(parent) : b.Source() + ": ",
                           "\"name\" must be text, not ", it->type_name());
        }
        int node;
        if (auto it = j.find("prefab"); it != j.end()) {
            node = Instance(j, *it, name, parent);
        } else {
            node = b.AddNode(parent, name.empty() ? "GameObject" : name);
        }
        nodeOf[&j] = node;
        Children(j, node);
        return node;
    }

    // Expands the nested prefab into nodes of this builder and applies only what changes the
    // structure: names and added children. If the prefab cannot be had, a plain node takes its
    // place, so children and components written in the outer file still have somewhere to go.
    int Instance(const Json& j, const Json& prefab, const std::string& name, int parent) {
        std::string path = prefab.is_string() ? prefab.get<std::string>() : std::string();
        std::string shownName = name.empty() ? Stem(path) : name;
        std::string where = (parent >= 0 ? b.PathOf(parent) + "/" : "") + shownName;
        std::shared_ptr<const PrefabData> nested;
        if (path.empty()) {
            Log::Error(b.Source(), ": ", where, ": \"prefab\" must be a path; left empty");
        } else {
            // Stays alive until the load returns, so errors logged inside it can carry the place
            // that asked for the prefab.
            ContentContext context(b.Source(), where);
            nested = Resources::LoadPrefab(path);
        }
        if (nested && nested->roots.empty()) {
            Log::Error(b.Source(), ": ", where, ": prefab ", path, " holds no object");
            nested = nullptr;
        }
        if (!nested) {
            // Logged already; what the outer file adds of its own still applies.
            missingPrefab.insert(&j);
            return b.AddNode(parent, shownName.empty() ? "GameObject" : shownName);
        }
        if (nested->roots.size() > 1)
            Log::Warning(b.Source(), ": ", where, ": prefab ", path,
                         " has several roots; the first is used");
        int node = b.AddInstance(parent, *nested);
        if (!name.empty()) b.Node(node).name = name;

        auto overrides = j.find("overrides");
        if (overrides == j.end()) return node;
        if (!overrides->is_object()) {
            Log::Error(b.Where(node), "\"overrides\" must map paths to changes; ignored");
            return node;
        }
        // Paths name the prefab's own objects, before any override renames one.
        std::vector<std::pair<const Json*, int>> targets;
        for (const auto& item : overrides->items()) {
            if (!item.value().is_object()) {
                Log::Error(b.Where(node), "override ", item.key(), " must be an object; ignored");
                continue;
            }
            int target = b.Find(item.key(), node);
            if (target < 0) {
                Log::Error(b.Where(node), "override ", item.key(),
                           " names no object of the prefab; ignored");
                continue;
            }
            targets.emplace_back(&item.value(), target);
        }
        // Renames and additions wait until all paths are looked up. Were "Body" renamed to "Torso"
        // at once, a later key "Body/Arm" would no longer match.
        for (auto [patch, target] : targets) {
            // The patch is entered under its target's index, which is how Values finds the node
            // again. A refused override has no entry and is passed over there.
            nodeOf[patch] = target;
            if (auto it = patch->find("name"); it != patch->end() && it->is_string())
                b.Node(target).name = it->get<std::string>();
            Children(*patch, target);
        }
        return node;
    }

    void Children(const Json& j, int node) {
        auto it = j.find("children");
        if (it == j.end()) return;
        if (!it->is_array()) {
            Log::Error(b.Where(node), "\"children\" must be a list; ignored");
            return;
        }
        for (const Json& child : *it)
            Structure(child, node);
    }

    // ---- second pass: everything else ----

    void Values(const Json& j) {
        auto found = nodeOf.find(&j);
        if (found == nodeOf.end()) return;
        int node = found->second;
        bool instance = j.contains("prefab");
        bool missing = missingPrefab.count(&j) > 0;
        CheckKeys(node, j, instance ? kInstanceKeys : kNodeKeys);
        NodeKeys(node, j);
        // Existing components are patched before new ones are added, so "fields" reaches those
        // that came with the prefab and not one listed under "components" of this same object.
        if (instance && !missing) {
            if (auto it = j.find("fields"); it != j.end()) FieldPatch(node, *it);
        }
        // This also runs when the prefab is missing, as the plain node in its place can hold
        // components.
        if (auto it = j.find("components"); it != j.end()) Components(node, *it);
        if (instance && !missing) {
            if (auto it = j.find("overrides"); it != j.end() && it->is_object())
                for (const auto& item : it->items()) {
                    const Json& patch = item.value();
                    auto target = nodeOf.find(&patch);
                    if (target == nodeOf.end()) continue;
                    CheckKeys(target->second, patch, kPatchKeys);
                    NodeKeys(target->second, patch);
                    if (auto f = patch.find("fields"); f != patch.end())
                        FieldPatch(target->second, *f);
                    if (auto c = patch.find("components"); c != patch.end())
                        Components(target->second, *c);
                    ChildValues(patch);
                }
        }
        ChildValues(j);
    }

    // Stays silent about a "children" that is no list, because the first walk has logged it.
    void ChildValues(const Json& j) {
        if (auto it = j.find("children"); it != j.end() && it->is_array())
            for (const Json& child : *it)
                Values(child);
    }

    void CheckKeys(int node, const Json& j, std::initializer_list<const char*> keys) {
        for (const auto& item : j.items())
            if (std::none_of(keys.begin(), keys.end(),
                             [&](const char* k) { return item.key() == k; }))
                Log::Warning(b.Where(node), "unknown key \"", item.key(), "\"; ignored");
    }

    // An absent key leaves the node as it is, so on an instance or an override target the prefab's
    // own value stays. That lets the same code serve new nodes and patches.
    void NodeKeys(int node, const Json& j) {
        PrefabNode& n = b.Node(node);
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string())
                n.tag = it->get<std::string>();
            else
                Log::Error(b.Where(node), "\"tag\" must be text; kept ", n.tag);
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // Stays -1 for anything that is neither text nor a whole number, such as 2.5 or true,
            // and then fails the range check below.
            int layer = -1;
            if (it->is_string())
                layer = Layers::FromName(it->get<std::string>());
            else if (it->is_number_integer())
                layer = it->get<int>();
            if (layer >= 0 && layer < Layers::kCount)
                n.layer = layer;
            else
                Log::Error(b.Where(node), "no layer ", it->dump(), "; kept ",
                           Layers::Name(n.layer));
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                n.active = it->get<bool>();
            else
                Log::Error(b.Where(node), "\"active\" must be true or false; kept ",
                           n.active ? "true" : "false");
        }
        if (auto it = j.find("transform"); it != j.end()) Pose(node, *it);
    }

    // Each part is set on its own, so a bad or absent one keeps the node's present value while the
    // others still apply.
    void Pose(int node, const Json& t) {
        PrefabNode& n = b.Node(node);
        if (!t.is_object()) {
            Log::Error(b.Where(node), "\"transform\" must be an object; ignored");
            return;
        }
        for (const auto& item : t.items()) {
            const std::string& key = item.key();
            const Json& v = item.value();
            Vector3 vec;
            if (key == "position") {
                // [4, 5] gives (4, 5, 0), so a position of two numbers sets z to 0 even where the
                // prefab had another z.
                if (ReadVector(v, vec, 0))
                    n.position = vec;
                else
                    Log::Error(b.Where(node), "transform.position must be [x, y] or [x, y, z]; ",
                               "kept");
            } else if (key == "rotation") {
                // A single number turns about z. Two numbers would pass ReadVector, so the size
                // test is what refuses them.
                if (v.is_number())
                    n.rotation = Quaternion::Euler(0, 0, v.get<float>());
                else if (ReadVector(v, vec, 0) && v.size() == 3)
                    n.rotation = Quaternion::Euler(vec);
                else
                    Log::Error(b.Where(node), "transform.rotation must be degrees about z or ",
                               "[x, y, z] degrees; kept");
            } else if (key == "scale") {
                // 2 gives (2, 2, 2), while [2, 3] gives (2, 3, 1): the missing z is filled with 1,
                // because 0 would flatten the object.
                if (v.is_number())
                    n.scale = Vector3::One() * v.get<float>();
                else if (ReadVector(v, vec, 1))
                    n.scale = vec;
                else
                    Log::Error(b.Where(node), "transform.scale must be a number, [x, y] or ",
                               "[x, y, z]; kept");
            } else {
                Log::Warning(b.Where(node), "unknown key \"transform.", key, "\"; ignored");
            }
        }
    }

    void Components(int node, const Json& list) {
        if (!list.is_array()) {
            Log::Error(b.Where(node), "\"components\" must be a list; ignored");
            return;
        }
        for (const Json& c : list) {
            // Only objects are searched; other values get end() in its place, and the next line
            // tests is_object before it looks at the iterator.
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string()) {
                Log::Error(b.Where(node), "a component needs \"type\" (text); left out");
                continue;
            }
            bool enabled = true;
            if (auto it = c.find("enabled"); it != c.end()) {
                if (it->is_boolean())
                    enabled = it->get<bool>();
                else
                    Log::Error(b.Where(node), type->get<std::string>(),
                               ": \"enabled\" must be true or false; kept true");
            }
            int component = b.AddComponent(node, type->get<std::string>(), enabled);
            if (component < 0) continue;
            for (const auto& item : c.items())
                if (item.key() != "type" && item.key() != "enabled" && item.key() != "fields")
                    Log::Warning(b.Where(node, component), "unknown key \"", item.key(),
                                 "\"; ignored (field values go in \"fields\")");
            auto fields = c.find("fields");
            if (fields == c.end()) continue;
            if (!fields->is_object()) {
                Log::Error(b.Where(node, component), "\"fields\" must be an object; ignored");
                continue;
            }
            for (const auto& item : fields->items())
                Field(node, component, item.key(), item.value());
        }
    }

    // Takes values by component type, for example {"Health": {"max": 50}}. The component must be
    // on the node already; nothing is added here.
    void FieldPatch(int node, const Json& fields) {
        if (!fields.is_object()) {
            Log::Error(b.Where(node), "\"fields\" must map component types to values; ignored");
            return;
        }
        for (const auto& byType : fields.items()) {
            int component = b.FindComponent(node, byType.key());
            if (component < 0) {
                Log::Error(b.Where(node), "no ", byType.key(), " component to override; ignored");
                continue;
            }
            if (!byType.value().is_object()) {
                Log::Error(b.Where(node, component), "overrides must be an object; ignored");
                continue;
            }
            for (const auto& item : byType.value().items()) {
                // This key switches the component itself on or off, so it is taken here and does
                // not go through the field lookup in Field.
                if (item.key() == "enabled") {
                    if (item.value().is_boolean())
                        b.Node(node).components[component].enabled = item.value().get<bool>();
                    else
                        Log::Error(b.Where(node, component, "enabled"),
                                   "must be true or false; ignored");
                    continue;
                }
                Field(node, component, item.key(), item.value());
            }
        }
    }

    // Stores up to two readings, since the JSON does not say whether [1, 2] is a vector or a list
    // of numbers. The first reading makes it a vector and the alternative a plain list;
    // instantiation tries the second when the setter refuses the first. Without such an array the
    // alternative stays empty.
    void Field(int node, int component, const std::string& name, const Json& json) {
        const ComponentTypeInfo& type = *b.Node(node).components[component].type;
        if (!type.FindField(name)) {
            Log::Error(b.Where(node, component, name), "unknown field; ignored");
            return;
        }
        // The collected references belong to one field; a leftover from the field before would be
        // replayed in the wrong place.
        refs.clear();
        Value value = ToValue(json, true, node, component, name);
        Value alternative;
        if (HasVectorArray(json)) {
            replaying = true;
            cursor = 0;
            alternative = ToValue(json, false, node, component, name);
            replaying = false;
        }
        b.SetField(node, component, name, std::move(value), std::move(alternative));
    }

    // `vectors`: arrays of two or three numbers become vectors. The second reading of the same
    // value (with plain lists) replays the references of the first, so each is logged once.
    Value ToValue(const Json& j, bool vectors, int node, int component, const std::string& field) {
        if (auto scalar = JsonScalar(j)) return *scalar;
        switch (j.type()) {
        case Json::value_t::array: {
            // An array of numbers holds no references, so reading it as a vector first and as a
            // list later does not shift the order of the replayed ones.
            if (vectors && IsNumberArray(j)) {
                if (j.size() == 2) return Vector2(j[0].get<float>(), j[1].get<float>());
                return Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
            }
            ValueList list;
            list.reserve(j.size());
            for (const Json& item : j)
                list.push_back(ToValue(item, vectors, node, component, field));
            return list;
        }
        case Json::value_t::object: {
            // Only an object with this single key is a reference; with a second key it is read as
            // an ordinary record. A null reference gives an empty value, which is stored too so
            // that the replay stays in step.
            if (j.size() == 1 && j.contains("ref") &&
                (j["ref"].is_string() || j["ref"].is_null())) {
                // The second reading takes the results in the order the first one met them: with
                // two references around a [1, 2], the cursor hands out entry 0, then entry 1, and
                // the number array uses up none.
                if (replaying) return cursor < refs.size() ? refs[cursor++] : Value();
                Value ref = j["ref"].is_null()
                                ? Value()
                                : b.Reference(j["ref"].get<std::string>(), node, component, field);
                refs.push_back(ref);
                return ref;
            }
            // An asset is kept as its path text; nothing is loaded at this point.
            if (j.size() == 1 && j.contains("asset") && j["asset"].is_string())
                return j["asset"].get<std::string>();
            ValueRecord record;
            record.reserve(j.size());
            for (const auto& item : j.items())
                record.emplace_back(item.key(),
                                    ToValue(item.value(), vectors, node, component, field));
            return record;
        }
        default:
            return Value();
        }
    }

    PrefabBuilder b;
    std::unordered_map<const Json*, int> nodeOf;
    // Instances whose prefab did not load. Values skips their "fields" and "overrides", which
    // would find no targets.
    std::unordered_set<const Json*> missingPrefab;
    std::vector<Value> refs;
    size_t cursor = 0;
    bool replaying = false;
};
} // namespace

std::shared_ptr<const PrefabData> PrefabLoader::FromText(std::string_view text,
                                                         const std::string& source) {
    Json top;
    try {
        // The last two arguments make the parser throw on bad text and skip comments in it.
        top = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        std::string message = e.what();
        if (size_t end = message.find("] "); message.rfind("[json.", 0) == 0 && end != message.npos)
            message.erase(0, end + 2);
        Log::Error(source, ": malformed JSON: ", message, "; nothing loaded");
        return nullptr;
    }
    // The Reader keeps addresses into `top`, which therefore has to outlive it, as it does here.
    return Reader(source).Read(top);
}

// `file` is the place to read from and `source` the name for log lines; Resources passes the full
// path for one and the content path for the other.
std::shared_ptr<const PrefabData> PrefabLoader::FromFile(const std::string& file,
                                                         const std::string& source) {
    auto text = ReadFileText(file);
    if (!text) {
        Log::Error(source, ": cannot read ", file, "; nothing loaded");
        return nullptr;
    }
    return FromText(*text, source);
}

} // namespace engine
