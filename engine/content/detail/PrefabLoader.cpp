/*
 * Turns parsed JSON into PrefabData in two walks over the same tree. The first (Structure,
 * Instance, Children) creates the nodes, expands nested prefabs and notes in nodeOf which node
 * belongs to which JSON object. The second (Values and what it calls) finds each node there again
 * and fills in tag, layer, pose, components and fields. The first walk must be over for every root
 * before the second begins, because field references are resolved to nodes during the second. A
 * bad piece is logged and dropped while the rest still loads; a wrong top level or text that does
 * not parse gives null.
 */
#include "engine/content/detail/PrefabLoader.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/content/detail/ContentContext.h"
#include "engine/content/detail/PrefabBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {
using json::Reader;

// CheckKeys warns about a key outside the list in use, so a key newly read by NodeKeys or Values
// must be added to these lists too.
const std::initializer_list<const char*> kNodeKeys = {
    "name", "tag", "layer", "active", "transform", "components", "children"};
// "fields" changes components copied from the prefab, "components" brings in more, and "overrides"
// reaches the objects below by path.
const std::initializer_list<const char*> kInstanceKeys = {
    "prefab",    "name",       "tag",    "layer",     "active",
    "transform", "components", "fields", "overrides", "children"};
// A patch has neither "prefab" nor "overrides": it changes an object that exists already, and
// deeper ones are reached by a longer path in the outer "overrides".
const std::initializer_list<const char*> kPatchKeys = {
    "name", "tag", "layer", "active", "transform", "fields", "components", "children"};

// "props/door.v2.json" gives "door.v2": only the last extension goes. A dot in first place is part
// of the name, so ".door" stays whole.
std::string Stem(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Two or three numbers, each within the float range.
bool IsNumberArray(const Reader& j) {
    // NAN is the fallback AsNumber gives for an entry it can't deliver as a float, so one such
    // entry makes the whole array an ordinary list.
    if (!j.IsArray() || (j.Size() != 2 && j.Size() != 3)) return false;
    for (int i = 0; i < j.Size(); ++i)
        if (std::isnan(j.At(i).AsNumber(NAN))) return false;
    return true;
}

bool ReadVector(const Reader& j, Vector3& out, float z);

// Written as a negated "within" test so that NaN, which fails every comparison, counts as absurd
// too. Exactly kMaxCoordinate is still accepted.
bool Absurd(const Vector3& v) {
    const float m = PrefabBuilder::kMaxCoordinate;
    return !(std::abs(v.x) <= m && std::abs(v.y) <= m && std::abs(v.z) <= m);
}

// A vector anywhere inside a field value beyond the coordinate range.
const Reader* AbsurdVector(const Reader& j, Reader& found) {
    // The result points at the caller's `found`, which keeps a copy of the offending reader for
    // the log line; null means nothing was out of range. In [[0, 0], [200000, 0]] the second entry
    // is reported. Only arrays of two or three numbers are measured, not lone numbers or longer
    // lists.
    Vector3 v;
    if (ReadVector(j, v, 0)) return Absurd(v) ? &(found = j) : nullptr;
    for (int i = 0; i < j.Size(); ++i)
        if (AbsurdVector(j.IsArray() ? j.At(i) : j.MemberAt(i), found)) return &found;
    return nullptr;
}

// Tells Field whether the value can be read in two ways, as vectors or as plain lists.
bool HasVectorArray(const Reader& j) {
    if (IsNumberArray(j)) return true;
    for (int i = 0; i < j.Size(); ++i)
        if (HasVectorArray(j.IsArray() ? j.At(i) : j.MemberAt(i))) return true;
    return false;
}

// [x, y] or [x, y, z]; `z` fills a missing third number.
bool ReadVector(const Reader& j, Vector3& out, float z) {
    if (!IsNumberArray(j)) return false;
    // The caller picks the fill to suit the meaning: 0 for a position, but 1 for a scale, where 0
    // would flatten the object.
    out = {j.At(0).AsNumber(0), j.At(1).AsNumber(0), j.Size() == 3 ? j.At(2).AsNumber(0) : z};
    return true;
}

// Holds the state of one load: the maps are keyed by the identity of JSON objects, so the document
// must stay alive as long as the reader, and each file needs a reader of its own.
class PrefabReader {
public:
    explicit PrefabReader(const std::string& source) : b(source) {}

    std::shared_ptr<const PrefabData> Read(const Reader& top) {
        // A "roots" member decides the form of the file. Beside it no other top-level key has a
        // meaning, not even "name" or "components", hence the warnings.
        if (top.IsObject() && top.Has("roots")) {
            Reader roots = top["roots"];
            for (int i = 0; i < top.Size(); ++i)
                if (top.KeyAt(i) != "roots") top.MemberAt(i).Warning("unknown key; ignored");
            if (!roots.IsArray()) {
                roots.Error("\"roots\" must be a list of objects");
                return nullptr;
            }
            // Two loops, not one: a field in the first root may refer to an object in the last,
            // which has to exist by then.
            for (int i = 0; i < roots.Size(); ++i)
                Structure(roots.At(i), -1);
            for (int i = 0; i < roots.Size(); ++i)
                Values(roots.At(i));
        } else if (top.IsObject()) {
            Structure(top, -1);
            Values(top);
        } else {
            top.Error("the file must hold an object, or {\"roots\": [...]}, not ", top.TypeName());
            return nullptr;
        }
        return b.Finish();
    }

private:
    // ---- first pass: which objects there are, and their names ----

    int Structure(const Reader& j, int parent) {
        // Sets the place that b.Where writes into log lines; it has to be moved along before each
        // piece that may be logged.
        b.At(j);
        // Nothing is entered in nodeOf here, and that is how the second pass knows to pass over
        // this entry.
        if (!j.IsObject()) {
            // A root has no parent node to name in the line, so its place comes from the reader
            // alone.
            Log::Error(parent >= 0 ? b.Where(parent) : j.Where(), "a child must be an object, not ",
                       j.TypeName(), "; left out");
            return -1;
        }
        // Stays empty when the name is missing or mistyped; an instance then keeps the name from
        // its prefab and a plain node gets the default.
        std::string name;
        if (Reader it = j["name"]; it.Exists()) {
            if (it.IsText())
                name = it.AsText();
            else
                Log::Error(parent >= 0 ? b.Where(parent) : j.Where(), "\"name\" must be text, not ",
                           it.TypeName());
        }
        int node;
        if (Reader it = j["prefab"]; it.Exists()) {
            node = Instance(j, it, name, parent);
        } else {
            node = b.AddNode(parent, name.empty() ? "GameObject" : name);
        }
        // Keyed by the JSON object, not by name or path, since siblings may share a name and an
        // override may rename a node.
        nodeOf[j.Id()] = node;
        Children(j, node);
        return node;
    }

    // Makes the node for an object with "prefab": a copy of the first root of the nested prefab,
    // or an empty node when that can't be had. Overrides are only matched to their targets here,
    // with renames and added children; their values wait for the second pass.
    int Instance(const Reader& j, const Reader& prefab, const std::string& name, int parent) {
        std::string path = prefab.AsText();
        std::string shownName = name.empty() ? Stem(path) : name;
        // Put together by hand because the node does not exist yet, so b.PathOf can only give the
        // parent's part. With parent "Level" and "props/door.json" unnamed, it is "Level/door".
        std::string where = (parent >= 0 ? b.PathOf(parent) + "/" : "") + shownName;
        // A variable of its own because the context below is given its address.
        std::string place = prefab.Path();
        std::shared_ptr<const PrefabData> nested;
        if (path.empty()) {
            prefab.Error(where, ": \"prefab\" must be a path; left empty");
        } else {
            // The block ends the context as soon as the nested load returns, so it does not cover
            // the messages about this file that follow.
            ContentContext context(b.Source(), where, nullptr, nullptr, &place);
            nested = Resources::LoadPrefab(path);
        }
        // Handled from here on like a prefab that failed to load.
        if (nested && nested->roots.empty()) {
            prefab.Error(where, ": prefab ", path, " holds no object");
            nested = nullptr;
        }
        // An empty node stands in, so that children and references to it by name still work. Being
        // in missingPrefab makes Values skip "fields" and "overrides", which would otherwise log
        // an error for each component and object that isn't there.
        if (!nested) {
            // Logged already; what the outer file adds of its own still applies.
            missingPrefab.insert(j.Id());
            return b.AddNode(parent, shownName.empty() ? "GameObject" : shownName);
        }
        if (nested->roots.size() > 1)
            prefab.Warning(where, ": prefab ", path, " has several roots; the first is used");
        // Without a name in this file the copy keeps the name of the prefab's root, not the file
        // stem used in log lines above.
        int node = b.AddInstance(parent, *nested);
        if (!name.empty()) b.Node(node).name = name;

        Reader overrides = j["overrides"];
        if (!overrides.Exists()) return node;
        b.At(overrides);
        if (!overrides.IsObject()) {
            Log::Error(b.Where(node), "\"overrides\" must map paths to changes; ignored");
            return node;
        }
        // Paths name the prefab's own objects, before any override renames one.
        std::vector<std::pair<Reader, int>> targets;
        for (int i = 0; i < overrides.Size(); ++i) {
            std::string key(overrides.KeyAt(i));
            Reader patch = overrides.MemberAt(i);
            b.At(patch);
            if (!patch.IsObject()) {
                Log::Error(b.Where(node), "override ", key, " must be an object; ignored");
                continue;
            }
            // The path starts below the instance: "Hinge/Handle" is a grandchild, and "" is the
            // instance itself.
            int target = b.Find(key, node);
            if (target < 0) {
                Log::Error(b.Where(node), "override ", key,
                           " names no object of the prefab; ignored");
                continue;
            }
            targets.emplace_back(patch, target);
        }
        // Names change and children are added only once every path is resolved. With "Door"
        // renamed to "Gate" and a second key "Door/Handle", a single loop would no longer find the
        // handle.
        for (auto& [patch, target] : targets) {
            // Lets Values get from the patch to the prefab's own node; several JSON objects can
            // therefore lead to one node.
            nodeOf[patch.Id()] = target;
            if (Reader it = patch["name"]; it.IsText()) b.Node(target).name = it.AsText();
            Children(patch, target);
        }
        return node;
    }

    // Serves plain nodes, instances and override patches alike. For the last two the new children
    // join those copied from the prefab.
    void Children(const Reader& j, int node) {
        Reader list = j["children"];
        if (!list.Exists()) return;
        if (!list.IsArray()) {
            b.At(list);
            Log::Error(b.Where(node), "\"children\" must be a list; ignored");
            return;
        }
        for (int i = 0; i < list.Size(); ++i)
            Structure(list.At(i), node);
    }

    // ---- second pass: everything else ----

    void Values(const Reader& j) {
        // Second pass for one object and everything below it. Where two places set the same thing,
        // the later write wins: first the prefab's own values, then the instance's keys and
        // "fields", then its "overrides".
        auto found = nodeOf.find(j.Id());
        if (found == nodeOf.end()) return;
        int node = found->second;
        bool instance = j.Has("prefab");
        bool missing = missingPrefab.count(j.Id()) > 0;
        CheckKeys(node, j, instance ? kInstanceKeys : kNodeKeys);
        NodeKeys(node, j);
        // Runs before Components, so "fields" can only reach what came with the prefab, not a
        // component that this same object adds.
        if (instance && !missing) {
            if (Reader it = j["fields"]; it.Exists()) FieldPatch(node, it);
        }
        if (Reader it = j["components"]; it.Exists()) Components(node, it);
        if (instance && !missing) {
            Reader overrides = j["overrides"];
            // An "overrides" of the wrong kind was logged in the first pass, so here it is passed
            // over in silence.
            for (int i = 0; overrides.IsObject() && i < overrides.Size(); ++i) {
                Reader patch = overrides.MemberAt(i);
                auto target = nodeOf.find(patch.Id());
                // This patch was refused in the first pass: not an object, or a path that fits
                // nothing.
                if (target == nodeOf.end()) continue;
                CheckKeys(target->second, patch, kPatchKeys);
                NodeKeys(target->second, patch);
                if (Reader f = patch["fields"]; f.Exists()) FieldPatch(target->second, f);
                if (Reader c = patch["components"]; c.Exists()) Components(target->second, c);
                // Children that a patch adds are ordinary nodes of this file and need their own
                // values as well.
                ChildValues(patch);
            }
        }
        ChildValues(j);
    }

    void ChildValues(const Reader& j) {
        Reader list = j["children"];
        for (int i = 0; list.IsArray() && i < list.Size(); ++i)
            Values(list.At(i));
    }

    void CheckKeys(int node, const Reader& j, std::initializer_list<const char*> keys) {
        for (int i = 0; i < j.Size(); ++i) {
            std::string_view key = j.KeyAt(i);
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                b.At(j);
                Log::Warning(b.Where(node), "unknown key \"", key, "\"; ignored");
            }
        }
    }

    void NodeKeys(int node, const Reader& j) {
        // A key that is absent or bad leaves the node as it is, so an instance keeps what the
        // prefab gave it.
        PrefabNode& n = b.Node(node);
        if (Reader it = j["tag"]; it.Exists()) {
            b.At(it);
            if (it.IsText())
                n.tag = it.AsText();
            else
                Log::Error(b.Where(node), "\"tag\" must be text; kept ", n.tag);
        }
        if (Reader it = j["layer"]; it.Exists()) {
            b.At(it);
            // Stays -1 for a value that is neither text nor an integer, such as true or 1.5, so
            // that the one range check below reports those as well.
            int layer = -1;
            if (it.IsText())
                layer = Layers::FromName(it.AsText());
            else if (it.IsInteger())
                layer = it.AsInt().value_or(-1);
            if (layer >= 0 && layer < Layers::kCount)
                n.layer = layer;
            else
                Log::Error(b.Where(node), "no layer ", it.Dump(), "; kept ", Layers::Name(n.layer));
        }
        if (Reader it = j["active"]; it.Exists()) {
            b.At(it);
            if (it.IsBool())
                n.active = it.AsBool(true);
            else
                Log::Error(b.Where(node), "\"active\" must be true or false; kept ",
                           n.active ? "true" : "false");
        }
        if (Reader it = j["transform"]; it.Exists()) Pose(node, it);
    }

    // Each part stands alone: an instance that gives only "position" keeps the rotation and scale
    // of its prefab, and one bad part does not spoil the others.
    void Pose(int node, const Reader& t) {
        PrefabNode& n = b.Node(node);
        b.At(t);
        if (!t.IsObject()) {
            Log::Error(b.Where(node), "\"transform\" must be an object; ignored");
            return;
        }
        for (int i = 0; i < t.Size(); ++i) {
            std::string_view key = t.KeyAt(i);
            Reader v = t.MemberAt(i);
            b.At(v);
            Vector3 vec;
            if (key == "position") {
                // The range is tested first so that a well-formed but huge position gets its own
                // message instead of the one about the format.
                if (ReadVector(v, vec, 0) && Absurd(vec))
                    Log::Error(b.Where(node), "transform.position ", v.Dump(), " is beyond ",
                               PrefabBuilder::kMaxCoordinate, "; kept");
                else if (ReadVector(v, vec, 0))
                    n.position = vec;
                else
                    Log::Error(b.Where(node), "transform.position must be [x, y] or [x, y, z]; ",
                               "kept");
            } else if (key == "rotation") {
                // A lone number turns about z, the usual case in 2D. ReadVector would also take
                // two numbers, but two angles have no clear meaning, hence the size test.
                if (float z = v.AsNumber(NAN); !std::isnan(z))
                    n.rotation = Quaternion::Euler(0, 0, z);
                else if (ReadVector(v, vec, 0) && v.Size() == 3)
                    n.rotation = Quaternion::Euler(vec);
                else
                    Log::Error(b.Where(node), "transform.rotation must be degrees about z or ",
                               "[x, y, z] degrees; kept");
            } else if (key == "scale") {
                // 2 scales all three axes to (2, 2, 2), while [2, 3] gives (2, 3, 1). A number out
                // of range also fails ReadVector, as it is no array, and so ends in the error
                // below.
                if (float k = v.AsNumber(NAN); !std::isnan(k) && !Absurd(Vector3::One() * k))
                    n.scale = Vector3::One() * k;
                else if (ReadVector(v, vec, 1) && !Absurd(vec))
                    n.scale = vec;
                else
                    Log::Error(b.Where(node), "transform.scale must be a number, [x, y] or ",
                               "[x, y, z], each within ", PrefabBuilder::kMaxCoordinate, "; kept");
            } else {
                Log::Warning(b.Where(node), "unknown key \"transform.", key, "\"; ignored");
            }
        }
    }

    void Components(int node, const Reader& list) {
        b.At(list);
        if (!list.IsArray()) {
            Log::Error(b.Where(node), "\"components\" must be a list; ignored");
            return;
        }
        for (int i = 0; i < list.Size(); ++i) {
            Reader c = list.At(i);
            Reader type = c["type"];
            b.At(c);
            // Without a type there is no way to tell which fields exist, so the whole entry goes.
            if (!type.IsText()) {
                Log::Error(b.Where(node), "a component needs \"type\" (text); left out");
                continue;
            }
            bool enabled = true;
            if (Reader it = c["enabled"]; it.Exists()) {
                if (it.IsBool())
                    enabled = it.AsBool(true);
                else
                    Log::Error(b.Where(node), type.AsText(),
                               ": \"enabled\" must be true or false; kept true");
            }
            // The builder has logged a type it can't make; going on would only add a line for each
            // of its fields.
            int component = b.AddComponent(node, type.AsText(), enabled);
            if (component < 0) continue;
            // Catches the easy slip of writing a field beside "type" instead of inside "fields",
            // where it would have no effect.
            for (int k = 0; k < c.Size(); ++k)
                if (std::string_view key = c.KeyAt(k);
                    key != "type" && key != "enabled" && key != "fields")
                    Log::Warning(b.Where(node, component), "unknown key \"", key,
                                 "\"; ignored (field values go in \"fields\")");
            Reader fields = c["fields"];
            if (!fields.Exists()) continue;
            if (!fields.IsObject()) {
                b.At(fields);
                Log::Error(b.Where(node, component), "\"fields\" must be an object; ignored");
                continue;
            }
            for (int k = 0; k < fields.Size(); ++k)
                Field(node, component, std::string(fields.KeyAt(k)), fields.MemberAt(k));
        }
    }

    // Changes components that exist, keyed by type: {"SpriteRenderer": {"color": ...}}. With two
    // components of one type, only the first is reached.
    void FieldPatch(int node, const Reader& fields) {
        b.At(fields);
        if (!fields.IsObject()) {
            Log::Error(b.Where(node), "\"fields\" must map component types to values; ignored");
            return;
        }
        for (int i = 0; i < fields.Size(); ++i) {
            std::string_view typeName = fields.KeyAt(i);
            Reader byType = fields.MemberAt(i);
            b.At(byType);
            int component = b.FindComponent(node, typeName);
            if (component < 0) {
                Log::Error(b.Where(node), "no ", typeName, " component to override; ignored");
                continue;
            }
            if (!byType.IsObject()) {
                Log::Error(b.Where(node, component), "overrides must be an object; ignored");
                continue;
            }
            for (int k = 0; k < byType.Size(); ++k) {
                Reader item = byType.MemberAt(k);
                // In a patch "enabled" switches the component itself, so it must be taken out
                // before Field, which would look for a field of that name.
                if (byType.KeyAt(k) == "enabled") {
                    b.At(item);
                    if (item.IsBool())
                        b.Node(node).components[component].enabled = item.AsBool(true);
                    else
                        Log::Error(b.Where(node, component, "enabled"),
                                   "must be true or false; ignored");
                    continue;
                }
                Field(node, component, std::string(byType.KeyAt(k)), item);
            }
        }
    }

    // Unknown fields and absurd vectors are turned away before the conversion, because ToValue
    // resolves references and may log about them; a refused field thus gives one line only.
    void Field(int node, int component, const std::string& name, const Reader& j) {
        b.At(j);
        const ComponentTypeInfo& type = *b.Node(node).components[component].type;
        if (!type.FindField(name)) {
            Log::Error(b.Where(node, component, name), "unknown field; ignored");
            return;
        }
        if (Reader bad; AbsurdVector(j, bad)) {
            Log::Error(b.Where(node, component, name), bad.Dump(), " is beyond ",
                       PrefabBuilder::kMaxCoordinate, "; ignored");
            return;
        }
        // The recorded references belong to a single field; leftovers would be replayed into the
        // next one.
        refs.clear();
        Value value = ToValue(j, true, node, component, name);
        Value alternative;
        // [3, 4] may be meant as a point or as a list of two numbers, and the JSON doesn't say
        // which. Both readings are handed on: Vector2(3, 4) as the value and the list {3, 4} as
        // the alternative. Other values have one reading and leave the alternative empty.
        if (HasVectorArray(j)) {
            replaying = true;
            cursor = 0;
            alternative = ToValue(j, false, node, component, name);
            replaying = false;
        }
        b.SetField(node, component, name, std::move(value), std::move(alternative));
    }

    // `vectors`: arrays of two or three numbers become vectors. The second reading of the same
    // value (with plain lists) replays the references of the first, so each is logged once.
    Value ToValue(const Reader& j, bool vectors, int node, int component,
                  const std::string& field) {
        if (j.IsArray()) {
            // Applies at every depth: [[0, 0], [1, 0]] becomes a list of two vectors in the first
            // reading and a list of two lists in the second.
            if (vectors && IsNumberArray(j)) {
                if (j.Size() == 2) return Vector2(j.At(0).AsNumber(0), j.At(1).AsNumber(0));
                return Vector3(j.At(0).AsNumber(0), j.At(1).AsNumber(0), j.At(2).AsNumber(0));
            }
            ValueList list;
            list.reserve(j.Size());
            for (int i = 0; i < j.Size(); ++i)
                list.push_back(ToValue(j.At(i), vectors, node, component, field));
            return list;
        }
        if (j.IsObject()) {
            // Counts as a reference only when "ref" is the sole member: {"ref": "Level/Door"} is
            // one, {"ref": "Level/Door", "x": 1} is a plain record. null is an explicit "no
            // object".
            if (Reader ref = j["ref"]; j.Size() == 1 && (ref.IsText() || ref.IsNull())) {
                // Both readings walk the value in the same order, and an array of numbers can't
                // contain a reference, so the nth one met here is the nth recorded. That is why
                // empty references are recorded too.
                if (replaying) return cursor < refs.size() ? refs[cursor++] : Value();
                Value made =
                    ref.IsNull() ? Value() : b.Reference(ref.AsText(), node, component, field);
                refs.push_back(made);
                return made;
            }
            // An asset stays a path in text form; nothing is loaded at this point.
            if (Reader asset = j["asset"]; j.Size() == 1 && asset.IsText()) return asset.AsText();
            ValueRecord record;
            record.reserve(j.Size());
            for (int i = 0; i < j.Size(); ++i)
                record.emplace_back(std::string(j.KeyAt(i)),
                                    ToValue(j.MemberAt(i), vectors, node, component, field));
            return record;
        }
        return j.Scalar();
    }

    PrefabBuilder b;
    // JSON object to node index, filled by the first pass and only read by the second.
    std::unordered_map<const void*, int> nodeOf;
    std::unordered_set<const void*> missingPrefab;
    // References of the field in hand, in reading order; cursor is the next one to replay.
    std::vector<Value> refs;
    size_t cursor = 0;
    bool replaying = false;
};
} // namespace

// `doc` outlives the temporary reader, which keeps readers and ids that belong to it.
std::shared_ptr<const PrefabData> PrefabLoader::FromText(std::string_view text,
                                                         const std::string& source) {
    json::Document doc;
    if (!doc.Parse(text, source)) return nullptr;
    return PrefabReader(source).Read(doc.Root());
}

// Hands FromText on as the callback, so text from a file and text from memory take the same path.
std::shared_ptr<const PrefabData> PrefabLoader::FromFile(const std::string& file,
                                                         const std::string& source) {
    return PrefabFromFile(file, source, FromText);
}

} // namespace engine
