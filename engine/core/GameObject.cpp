/*
 * Builds game objects, keeps their active state in step with their parents and scene, and marks
 * them for destruction. An object starts off the scene with just a transform, and components added
 * to it sleep until it becomes active. SetActive leads to RefreshActiveInHierarchy, which updates
 * the flags of the subtree and then hands the changed objects to the engine in one batch. Destroy
 * only sets a mark and queues the work, and the component lookups here pass over marked
 * components.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

LayerField& LayerField::operator=(int layer) {
    if (layer == value) return *this;
    value = layer;
    // The transform is null until the constructor has made it.
    if (owner->transform) owner->transform->NotifyLayerChanged();
    return *this;
}

GameObject::GameObject(std::string n) : name(std::move(n)) {
    // The transform does not go through AddComponent: it takes no order number from the engine and
    // counts as awake from the start. It is the first entry of `components`.
    auto t = std::make_unique<Transform>();
    t->gameObject = this;
    t->transform = t.get();
    t->type = &TypeInfoOf<Transform>();
    t->state.awake = true;
    transform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

// A detached object is still listed among the engine's roots, but `inScene` is false, so it cannot
// become active and its components do not wake.
GameObject* GameObject::CreateDetached(const std::string& name) {
    auto* go = new GameObject(name);
    if (Engine* engine = Engine::Current())
        engine->AddRoot(go);
    else
        Log::Error("GameObject: ", name, " made with no engine running");
    return go;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    GameObject* go = CreateDetached(name);
    if (parent) {
        go->transform->SetParent(parent, false);
    } else if (Engine* engine = Engine::Current()) {
        engine->AttachToScene(go, engine->ActiveScene());
    }
    return go;
}

GameObject* GameObject::Find(std::string_view name) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    std::vector<Transform*> stack;
    for (GameObject* root : engine->Roots()) {
        if (!root->activeInHierarchy) continue;
        stack.push_back(root->transform);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (!t->gameObject->activeInHierarchy) continue;
            if (t->gameObject->name == name) return t->gameObject;
            // Pushed in reverse so that the first child is popped first: for children A and B the
            // stack gets B, then A, and all of A's subtree is searched before B.
            for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it)
                stack.push_back(*it);
        }
    }
    return nullptr;
}

Component* GameObject::FindComponent(bool (*accepts)(const Object*)) const {
    for (const auto& c : components)
        if (accepts(c.get()) && !c->state.destroying) return c.get();
    return nullptr;
}

// Null has two meanings, told apart by `valid`. A none value or the id of an object that is gone
// is a valid empty reference; a value that is not an id, or an object with nothing acceptable on
// it, clears `valid`. The object itself is tried first, then the owner of a component, then the
// owner's live components, so a reference to one component can yield a sibling of the wanted type.
Object* detail::ResolveRef(const Value& v, bool (*accepts)(const Object*), bool& valid) {
    valid = true;
    if (v.IsNone()) return nullptr;
    auto* id = v.As<ObjectId>();
    if (!id) return valid = false, nullptr;
    Object* object = Object::Find(*id);
    if (!object) return nullptr;
    if (accepts(object)) return object;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object)) {
        go = component->gameObject;
        if (accepts(go)) return go;
    }
    if (go) {
        if (Component* c = go->FindComponent(accepts)) return c;
        if (accepts(go->transform)) return go->transform;
    }
    return valid = false, nullptr;
}

Component* GameObject::AddComponent(const ComponentTypeInfo& type) {
    if (!type.create) {
        Log::Error("GameObject: component type ", type.name, " cannot be made from content");
        return nullptr;
    }
    return AddComponent(type, type.create());
}

Component* GameObject::AddComponent(const ComponentTypeInfo& type,
                                    std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject = this;
    c->transform = transform;
    c->type = &type;
    if (Engine* engine = Engine::Current()) c->state.order = engine->NextComponentOrder();
    // Stored before it is woken, so its wake-up code can already find it on the object.
    components.push_back(std::move(component));
    if (activeInHierarchy) {
        if (Engine* engine = Engine::Current()) engine->WakeComponent(c);
    }
    return c;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

// Switches this node and every descendant whose state really changes, parents before children,
// because each child reads its parent's new flag. When a root is switched on, a child with
// `activeSelf` false computes false, so it and its subtree are left alone.
void GameObject::CollectActivation(bool active, std::vector<GameObject*>& changed) {
    bool should = activeSelf && inScene &&
                  (!transform->Parent() || transform->Parent()->gameObject->activeInHierarchy);
    if (should != active || activeInHierarchy == active) return;
    activeInHierarchy = active;
    changed.push_back(this);
    for (Transform* child : transform->Children())
        child->gameObject->CollectActivation(active, changed);
}

void GameObject::RefreshActiveInHierarchy() {
    bool should = activeSelf && inScene &&
                  (!transform->Parent() || transform->Parent()->gameObject->activeInHierarchy);
    if (should == activeInHierarchy) return;
    std::vector<GameObject*> changed;
    // The flags change even with no engine running; only the engine's part is skipped then.
    CollectActivation(should, changed);
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (should)
        engine->Activate(changed);
    else
        engine->Deactivate(changed);
}

// Leaves `activeInHierarchy` untouched, so it may be stale until RefreshActiveInHierarchy runs.
void GameObject::SetSceneRecursive(int scene, bool nowInScene) {
    sceneId = scene;
    inScene = nowInScene;
    for (Transform* child : transform->Children())
        child->gameObject->SetSceneRecursive(scene, nowInScene);
}

void GameObject::OnParentChanged() {
    Engine* engine = Engine::Current();
    if (Transform* parent = transform->Parent()) {
        if (engine) engine->RemoveRoot(this);
        // The whole subtree takes the parent's scene, so a detached tree put under an object in
        // the scene enters the scene, and one put under a detached object leaves it.
        SetSceneRecursive(parent->gameObject->sceneId, parent->gameObject->inScene);
    } else if (engine) {
        // Unparented: a root of the scene it was in (or still detached).
        engine->AddRoot(this);
    }
}

const std::vector<Transform*>& GameObject::SiblingsOfRoot() const {
    static const std::vector<Transform*> none;
    return none;
}

void Destroy(GameObject* object) {
    if (!object || object->destroying) return;
    // The mark makes a second Destroy do nothing, so an object is queued once at most.
    object->destroying = true;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->state.destroying) return;
    if (component == component->transform) {
        Log::Error("Destroy: a transform goes only with its object (", component->gameObject->name,
                   ")");
        return;
    }
    // From here the lookups skip the component, though it stays in `components` for now.
    component->state.destroying = true;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform->Parent()) {
        Log::Warning("DontDestroyOnLoad: ", object->name,
                     " is not a root; keeping its root instead");
        object = object->transform->Root()->gameObject;
    }
    if (Engine* engine = Engine::Current()) engine->AttachToScene(object, Engine::kPersistentScene);
}

} // namespace engine
