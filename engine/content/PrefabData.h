#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Value.h"
#include "engine/core/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One field value of a component, as content gave it.
struct PrefabField {
    const FieldInfo* field = nullptr;
    // References to objects of the same data are node references (see PrefabData::NodeRef).
    Value value;
    // The same value with every array read as a list rather than a vector ([1, 2] as a list of
    // two numbers); tried when the field refuses `value`. None when the two are the same.
    Value alternative;
    bool hasReferences = false;
    // Where it was written, for log lines: an index into PrefabData::sources and the path of
    // the object in that file, and of the value in the JSON.
    int source = 0;
    std::string path;
    std::string jsonPath;
    // Set once a bad value has been logged, so that a retry cloning the same template again
    // does not repeat the line.
    mutable bool reported = false;
};

struct PrefabComponent {
    const ComponentTypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<PrefabField> fields;
};

struct PrefabNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    int parent = -1; // index of the parent node; -1 for a root
    std::vector<int> children;
    std::vector<PrefabComponent> components;
};

// A parsed prefab or scene: an immutable tree kept in memory (shared as
// shared_ptr<const PrefabData>) and instantiated as often as asked. Nested prefabs are already
// expanded and their overrides applied; references are already resolved to nodes, so building
// live objects from it reads no file and looks up no name.
struct PrefabData {
    // Every node, parents before their children.
    std::vector<PrefabNode> nodes;
    // A prefab has one root; a scene may have several.
    std::vector<int> roots;
    // The files its content came from: [0] is its own, then its nested prefabs.
    std::vector<std::string> sources;

    const std::string& Source() const;
    // "Root/Child/Grandchild": how log lines and content name a node.
    std::string PathOf(int node) const;

    // A reference to node `node` (or to its component of type `component`) as stored in field
    // values: "#<node>" or "#<node>:<type>". Instantiation turns it into the new object's id.
    static ObjectPath NodeRef(int node, std::string_view component = {});
    static bool ParseNodeRef(const ObjectPath& ref, int& node, std::string_view& component);
};

} // namespace engine
