/*
 * Turns a parsed node tree into live game objects. Build creates detached objects with their
 * components, then links parents, and sets the fields last so that references between nodes find
 * their targets. The entry points differ in where the roots go: under a given parent or into the
 * active scene, into a chosen scene, or nowhere yet. The data is shared between instances and only
 * read, apart from the flag that stops a bad field from being logged twice.
 */
#include "engine/content/PrefabInstantiate.h"

#include "engine/content/detail/ContentContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Both lists run parallel to PrefabData::nodes. An object is null when its node was skipped, and a
// component is null when it could not be added.
struct Built {
    std::vector<GameObject*> objects;                // by node
    std::vector<std::vector<Component*>> components; // by node, as in the data
};

// The id a node reference stands for. The first component of the named type wins; with no type, or
// none that matches, it is the object's own id. A node that is out of range or was not built gives
// an empty id.
ObjectId Target(const Built& built, int node, std::string_view type) {
    if (node < 0 || node >= int(built.objects.size()) || !built.objects[node]) return {};
    GameObject* go = built.objects[node];
    if (!type.empty())
        for (Component* c : built.components[node])
            if (c && c->Type().IsNamed(type)) return c->Id();
    return go->Id();
}

// Replaces node references in place, going down into lists and records. "#3" becomes the id of
// objects[3], and a reference that does not parse becomes none.
void Resolve(Value& value, const Built& built) {
    if (auto* ref = value.As<ObjectPath>()) {
        int node;
        std::string_view type;
        // The new value is complete before it is assigned, because `ref` points into the value
        // being replaced.
        value =
            PrefabData::ParseNodeRef(*ref, node, type) ? Value(Target(built, node, type)) : Value();
    } else if (auto* list = value.As<ValueList>()) {
        for (auto& item : *list)
            Resolve(item, built);
    } else if (auto* record = value.As<ValueRecord>()) {
        for (auto& [key, item] : *record)
            Resolve(item, built);
    }
}

// What a refused value was, for the log line.
std::string Describe(const Value& v) {
    if (auto* s = v.As<std::string>()) return "text \"" + *s + "\"";
    if (auto* i = v.As<int64_t>()) return "integer " + std::to_string(*i);
    if (auto* d = v.As<double>()) return "number " + std::to_string(*d);
    if (auto* b = v.As<bool>()) return *b ? "true" : "false";
    return v.KindName();
}

// False means only that the setter refused the value, which lets Build try the alternative.
bool Set(Component& component, const PrefabField& field, const Value& stored, const Built& built) {
    const Value* value = &stored;
    Value resolved;
    if (field.hasReferences) {
        // Works on a copy, as the stored references must serve the next instance too.
        resolved = stored;
        Resolve(resolved, built);
        value = &resolved;
    }
    try {
        return field.field->set(component, *value);
    } catch (const std::exception& e) {
        Log::Error(ContentContext::Prefix(), "setting failed: ", e.what());
    } catch (...) {
        Log::Error(ContentContext::Prefix(), "setting failed");
    }
    // True after an exception keeps Build from trying the alternative and from logging a second
    // line.
    return true; // logged already
}

// `firstRootOnly`: the first root's subtree alone; references to the rest read as none.
Built Build(const PrefabData& data, bool firstRootOnly = false) {
    Built built;
    built.objects.resize(data.nodes.size());
    built.components.resize(data.nodes.size());
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const PrefabNode& node = data.nodes[i];
        // Parents come before their children, so a null parent means that its subtree is being
        // skipped. With roots 0 and 3, node 3 is passed over as the wrong root, and then node 4
        // below it because objects[3] is null.
        if (firstRootOnly &&
            (node.parent < 0 ? int(i) != data.roots.front() : !built.objects[node.parent]))
            continue;
        GameObject* go = GameObject::CreateDetached(node.name);
        go->tag = node.tag;
        go->layer = node.layer;
        go->SetActive(node.active);
        go->transform->SetLocalPosition(node.position);
        go->transform->SetLocalRotation(node.rotation);
        go->transform->SetLocalScale(node.scale);
        for (const PrefabComponent& pc : node.components) {
            Component* c = go->AddComponent(*pc.type);
            if (c) c->SetEnabled(pc.enabled);
            // Null is stored as well, so that index k stays the same here and in node.components.
            built.components[i].push_back(c);
        }
        built.objects[i] = go;
    }
    // Links only once all objects exist. A child that was built has a built parent, so testing the
    // child is enough.
    for (size_t i = 0; i < data.nodes.size(); ++i)
        for (int child : data.nodes[i].children)
            if (built.objects[child])
                built.objects[child]->transform->SetParent(built.objects[i]->transform, false);

    // Fields once every object exists, so references find their targets.
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const PrefabNode& node = data.nodes[i];
        if (!built.objects[i]) continue;
        for (size_t k = 0; k < node.components.size(); ++k) {
            Component* c = built.components[i][k];
            if (!c) continue;
            const PrefabComponent& pc = node.components[k];
            for (const PrefabField& field : pc.fields) {
                const std::string& source = field.source < int(data.sources.size())
                                                ? data.sources[field.source]
                                                : data.Source();
                ContentContext context(source, field.path, pc.type, field.field, &field.jsonPath);
                bool ok = Set(*c, field, field.value, built);
                // If a field refuses [1, 2] as a vector, this offers it as a list of two numbers.
                if (!ok && !field.alternative.IsNone())
                    ok = Set(*c, field, field.alternative, built);
                // The flag lives in the shared data, so a field is reported once for all instances
                // made from it.
                if (!ok && !field.reported) {
                    field.reported = true;
                    Log::Error(ContentContext::Prefix(), "cannot take ", Describe(field.value),
                               "; default kept");
                }
            }
        }
    }
    return built;
}

// Expects a full Build; after a first-root-only one the other entries would be null.
std::vector<GameObject*> Roots(const PrefabData& data, const Built& built) {
    std::vector<GameObject*> roots;
    for (int root : data.roots)
        roots.push_back(built.objects[root]);
    return roots;
}
} // namespace

GameObject* Instantiate(const PrefabData& data, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error(data.Source(), ": instantiated with no engine running");
        return nullptr;
    }
    if (data.roots.empty()) return nullptr;
    Built built = Build(data);
    auto roots = Roots(data, built);
    // Roots are attached after Build has set the fields, so they do not enter the scene half
    // filled. Every root is attached, though only the first is returned.
    for (GameObject* root : roots) {
        if (parent)
            root->transform->SetParent(parent, false);
        else
            engine->AttachToScene(root, engine->ActiveScene());
    }
    return roots.front();
}

GameObject* Instantiate(const std::shared_ptr<const PrefabData>& data, Transform* parent) {
    if (!data) {
        Log::Error("Instantiate: no prefab data (it failed to load)");
        return nullptr;
    }
    return Instantiate(*data, parent);
}

// Builds the first root alone because the caller gets a single pointer, and further roots would be
// left detached with nothing referring to them. Attaching the result is up to the caller.
GameObject* InstantiateDetached(const PrefabData& data) {
    if (!Engine::Current()) {
        Log::Error(data.Source(), ": instantiated with no engine running");
        return nullptr;
    }
    if (data.roots.empty()) return nullptr;
    Built built = Build(data, true);
    return built.objects[data.roots.front()];
}

std::vector<GameObject*> InstantiateScene(const PrefabData& data, int scene) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error(data.Source(), ": instantiated with no engine running");
        return {};
    }
    Built built = Build(data);
    auto roots = Roots(data, built);
    // All roots are handed over in one call. Data without roots is no error here: the list is
    // empty and is returned as such.
    engine->AttachToScene(roots, scene);
    return roots;
}

} // namespace engine
