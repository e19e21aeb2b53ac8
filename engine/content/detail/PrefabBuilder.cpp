/*
 * Builds a PrefabData in which nodes and components are addressed by index, a parent always being
 * added before its children. Nested prefabs are copied in, with their node references and source
 * files renumbered to fit. Object paths in text become node references by a search of the nodes
 * added so far, so the target must exist before Reference is called. Finish runs the component
 * checks put off until then and gives the data away, which ends the builder's use.
 */
#include "engine/content/detail/PrefabBuilder.h"
#include "engine/core/detail/FileText.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
// Node references copied from a nested prefab point at that prefab's nodes: move them to the
// copies' indices. A reference to a node that was not copied reads as none.
void Rebase(Value& value, const std::unordered_map<int, int>& map) {
    if (auto* ref = value.As<ObjectPath>()) {
        int node;
        std::string_view type;
        // A path that is no node reference stays as it is.
        if (!PrefabData::ParseNodeRef(*ref, node, type)) return;
        auto it = map.find(node);
        if (it == map.end())
            value = Value();
        else
            *ref = PrefabData::NodeRef(it->second, type);
    } else if (auto* list = value.As<ValueList>()) {
        for (auto& item : *list)
            Rebase(item, map);
    } else if (auto* record = value.As<ValueRecord>()) {
        for (auto& [key, item] : *record)
            Rebase(item, map);
    }
}

// Empty parts are kept: "a/" gives "a" and "", and an empty path gives one empty part, so Find can
// read parts[0] without a check.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}
} // namespace

// Looks through lists and records at any depth; AddInstance uses the stored answer to skip Rebase
// for fields without references.
bool HasReferences(const Value& value) {
    if (value.Is<ObjectPath>()) return true;
    if (auto* list = value.As<ValueList>())
        return std::any_of(list->begin(), list->end(), HasReferences);
    if (auto* record = value.As<ValueRecord>())
        return std::any_of(record->begin(), record->end(),
                           [](const auto& entry) { return HasReferences(entry.second); });
    return false;
}

PrefabBuilder::PrefabBuilder(std::string source) : data(std::make_shared<PrefabData>()) {
    data->sources.push_back(std::move(source));
}

// Appends to the parent's children, or to the roots for a negative parent, so siblings keep the
// order in which they were added.
int PrefabBuilder::AddNode(int parent, const std::string& name) {
    int index = int(data->nodes.size());
    PrefabNode& node = data->nodes.emplace_back();
    node.name = name;
    node.parent = parent;
    if (parent >= 0)
        data->nodes[parent].children.push_back(index);
    else
        data->roots.push_back(index);
    return index;
}

int PrefabBuilder::AddInstance(int parent, const PrefabData& nested) {
    // An empty prefab still gives a node, so the caller gets a usable index. Otherwise the first
    // root is copied with everything below it, and further roots are left out.
    if (nested.roots.empty()) return AddNode(parent, "GameObject");
    // Its files join ours, so its own values still name the file they came from.
    std::vector<int> sourceMap;
    for (const std::string& file : nested.sources) {
        auto it = std::find(data->sources.begin(), data->sources.end(), file);
        // For a file not found this is the list's size before the push, which is where the file
        // lands. With {A, C} here and {B, C} nested, the map is {2, 1}.
        sourceMap.push_back(int(it - data->sources.begin()));
        if (it == data->sources.end()) data->sources.push_back(file);
    }
    std::unordered_map<int, int> map;
    std::vector<int> stack{nested.roots[0]};
    std::vector<int> order;
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        order.push_back(n);
        const auto& children = nested.nodes[n].children;
        // Pushed in reverse so that the first child is popped first. Parents come out before their
        // children, which map.at below relies on, and siblings keep their order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    for (int n : order) {
        int newParent = n == nested.roots[0] ? parent : map.at(nested.nodes[n].parent);
        int copy = AddNode(newParent, nested.nodes[n].name);
        map[n] = copy;
        PrefabNode& node = data->nodes[copy];
        const PrefabNode& from = nested.nodes[n];
        node.tag = from.tag;
        node.layer = from.layer;
        node.active = from.active;
        node.position = from.position;
        node.rotation = from.rotation;
        node.scale = from.scale;
        node.components = from.components;
    }
    // This needs a second pass: a reference may point to a node copied later than the one holding
    // it, so the map must be complete first.
    for (int n : order)
        for (PrefabComponent& component : data->nodes[map[n]].components)
            for (PrefabField& field : component.fields) {
                field.source = sourceMap[field.source];
                field.reported = false;
                if (field.hasReferences) {
                    Rebase(field.value, map);
                    Rebase(field.alternative, map);
                }
            }
    return map[nested.roots[0]];
}

// Follows every object of a name at each level: with two roots "A", "A/B" is found even if just
// the second has a B. The first match is returned, or -1, and `matches` gets their number. With a
// base, the path starts at its children, and an empty path means the base itself.
int PrefabBuilder::Find(std::string_view path, int base, int* matches) const {
    std::vector<int> current;
    auto parts = Split(path);
    size_t first = 0;
    if (base >= 0) {
        current.push_back(base);
        if (path.empty()) parts.clear();
    } else {
        for (int root : data->roots)
            if (data->nodes[root].name == parts[0]) current.push_back(root);
        first = 1;
    }
    for (size_t i = first; i < parts.size() && !current.empty(); ++i) {
        std::vector<int> next;
        for (int n : current)
            for (int child : data->nodes[n].children)
                if (data->nodes[child].name == parts[i]) next.push_back(child);
        current = std::move(next);
    }
    if (matches) *matches = int(current.size());
    return current.empty() ? -1 : current.front();
}

int PrefabBuilder::AddComponent(int node, const std::string& typeName, bool enabled) {
    const ComponentTypeInfo* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Log::Error(Where(node), "unknown component type ", typeName, "; left out");
        return -1;
    }
    // Compared by type info rather than by text, so it holds whatever name the type was found
    // under.
    if (type == &TypeInfoOf<Transform>()) {
        Log::Error(Where(node), "every object has its Transform; set it with \"transform\"");
        return -1;
    }
    if (!type->create) {
        Log::Error(Where(node), "component type ", typeName,
                   " cannot be made from content; left out");
        return -1;
    }
    auto& components = data->nodes[node].components;
    components.push_back({type, enabled, {}});
    return int(components.size()) - 1;
}

int PrefabBuilder::FindComponent(int node, std::string_view typeName) const {
    const auto& components = data->nodes[node].components;
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].type->IsNamed(typeName)) return int(i);
    return -1;
}

// When several components have the field, the one added first is chosen.
int PrefabBuilder::FindComponentWithField(int node, const std::string& field) const {
    const auto& components = data->nodes[node].components;
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].type->FindField(field)) return int(i);
    return -1;
}

// Setting a field again replaces its value in place. So a value set here overrides one copied from
// a nested prefab, and source 0 then names this builder's own file.
bool PrefabBuilder::SetField(int node, int component, const std::string& fieldName, Value value,
                             Value alternative) {
    PrefabComponent& c = data->nodes[node].components[component];
    const FieldInfo* field = c.type->FindField(fieldName);
    if (!field) {
        Log::Error(Where(node, component, fieldName), "unknown field; ignored");
        return false;
    }
    PrefabField made;
    made.field = field;
    // Must be read before the move below empties `value`.
    made.hasReferences = HasReferences(value);
    made.value = std::move(value);
    made.alternative = std::move(alternative);
    made.source = 0;
    made.path = PathOf(node);
    made.jsonPath = place.Path();
    for (PrefabField& existing : c.fields)
        if (existing.field == field) {
            existing = std::move(made);
            return true;
        }
    c.fields.push_back(std::move(made));
    return true;
}

Value PrefabBuilder::Reference(std::string_view text, int node, int component,
                               const std::string& field) {
    if (text.empty()) return Value();
    std::string_view path = text, type;
    // A colon counts only after the last slash: "Room/Door:Hinge" gives the path "Room/Door" and
    // the type "Hinge", while "a:b/c" is a path throughout.
    if (size_t colon = text.rfind(':');
        colon != std::string_view::npos && text.find('/', colon) == std::string_view::npos) {
        path = text.substr(0, colon);
        type = text.substr(colon + 1);
    }
    int matches = 0;
    int target = Find(path, -1, &matches);
    if (target < 0) {
        Log::Error(Where(node, component, field), "no object at ", text,
                   "; the reference is left empty");
        return Value();
    }
    if (matches > 1)
        Log::Warning(Where(node, component, field), matches, " objects are at ", path,
                     "; the first is used");
    if (!type.empty()) {
        if (!ComponentRegistry::Find(std::string(type))) {
            Log::Error(Where(node, component, field), "unknown component type in ", text,
                       "; the object is used");
            type = {};
        } else {
            // The component may be added further on in the file, so the check waits for Finish.
            // The place text is made now, while `place` still names this spot.
            typeChecks.push_back(
                {target, std::string(type), Where(node, component, field), std::string(text)});
        }
    }
    return PrefabData::NodeRef(target, type);
}

// A negative node or component leaves its part out, and a field is named only along with its
// component. With no JSON place the text reads like "Door.json: Door/Hinge: Light.color: ".
std::string PrefabBuilder::Where(int node, int component, std::string_view field) const {
    std::string text = Source() + ": ";
    if (std::string path = place.Path(); !path.empty()) text += path + ": ";
    if (node >= 0) text += PathOf(node) + ": ";
    if (component >= 0) {
        text += data->nodes[node].components[component].type->name;
        if (!field.empty()) {
            text += '.';
            text += field;
        }
        text += ": ";
    }
    return text;
}

std::shared_ptr<const PrefabData> PrefabBuilder::Finish() {
    // A component named in a reference must exist by the end of the file.
    for (const TypeCheck& check : typeChecks)
        if (FindComponent(check.target, check.type) < 0)
            Log::Error(check.where, PathOf(check.target), " has no ", check.type, " (", check.text,
                       "); the object is used");
    typeChecks.clear();
    return std::move(data);
}

// `file` is the path on disk, while `source` is the name used in the log line and handed to the
// parser. An unreadable file gives null without calling `fromText`.
std::shared_ptr<const PrefabData> PrefabFromFile(const std::string& file, const std::string& source,
                                                 PrefabFromText fromText) {
    auto text = ReadFileText(file);
    if (!text) {
        Log::Error(source, ": cannot read ", file, "; nothing loaded");
        return nullptr;
    }
    return fromText(*text, source);
}

} // namespace engine
