/*
 * Copies a live object tree in two passes. CloneTree first builds the objects and their components
 * off the scene, noting which copy stands for which original. Instantiate then copies the field
 * values with their ids translated, and only at the end attaches the result, so no component wakes
 * with unset fields.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <unordered_map>

namespace engine {

namespace {
using IdMap = std::unordered_map<ObjectId, ObjectId, ObjectIdHash>;

// Changes ids in place, down through nested lists and records. An id without an entry points
// outside the copied tree and is kept.
void Remap(Value& value, const IdMap& map) {
    if (auto* id = value.As<ObjectId>()) {
        if (auto it = map.find(*id); it != map.end()) *id = it->second;
    } else if (auto* list = value.As<ValueList>()) {
        for (auto& item : *list)
            Remap(item, map);
    } else if (auto* record = value.As<ValueRecord>()) {
        for (auto& [name, item] : *record)
            Remap(item, map);
    }
}

GameObject* CloneTree(const GameObject* source, IdMap& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* copy = GameObject::CreateDetached(source->name);
    copy->tag = source->tag;
    copy->layer = source->layer;
    // The copy is off the scene, so this only records the flag and activates nothing.
    copy->SetActive(source->ActiveSelf());
    Transform* from = source->transform;
    copy->transform->SetLocalPosition(from->LocalPosition());
    copy->transform->SetLocalRotation(from->LocalRotation());
    copy->transform->SetLocalScale(from->LocalScale());
    // The object, its transform and each component have ids of their own, and a reference may hold
    // any of them, so all are mapped.
    map[source->Id()] = copy->Id();
    map[from->Id()] = copy->transform->Id();
    for (const auto& c : source->Components()) {
        if (c.get() == from || c->state.destroying) continue;
        Component* made = copy->AddComponent(c->Type());
        // A type that cannot be made is left out of the copy. It gets no map entry, so references
        // to it keep pointing at the original's component.
        if (!made) continue;
        made->SetEnabled(c->Enabled());
        map[c->Id()] = made->Id();
        pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : from->Children()) {
        GameObject* childCopy = CloneTree(child->gameObject, map, pairs);
        childCopy->transform->SetParent(copy->transform, false);
    }
    return copy;
}
} // namespace

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    IdMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* copy = CloneTree(original, map, pairs);
    // Fields and runtime state go over once every copy exists, so references inside the subtree
    // find their copies.
    for (auto [from, to] : pairs) {
        for (const auto* list : {&from->Type().fields, &from->Type().state})
            for (const FieldInfo& field : *list) {
                Value v = field.get(*from);
                Remap(v, map);
                // A refused value is logged and the remaining fields are still copied.
                if (!field.set(*to, v))
                    Log::Error("Instantiate: ", original->name, ": ", from->TypeName(), ".",
                               field.name, " could not be copied");
            }
    }
    if (parent)
        copy->transform->SetParent(parent, false);
    else if (Engine* engine = Engine::Current())
        engine->AttachToScene(copy, engine->ActiveScene());
    return copy;
}

} // namespace engine
