#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// An object's layer, read and written as an int. A write that changes it tells the object's
// transform listeners, so physics hears of it instead of reading every object's layer each step.
class LayerField {
public:
    LayerField(const LayerField&) = delete;
    operator int() const { return value; }
    LayerField& operator=(int layer);
    LayerField& operator=(const LayerField& other) { return *this = other.value; }

private:
    friend class GameObject;
    explicit LayerField(GameObject* o) : owner(o) {}
    int value = 0;
    GameObject* owner;
};

// A node of the scene: a name, a tag, a layer, an active flag, a transform and components.
// Objects are made through Create (live in the active scene) or CreateDetached (built up off
// the scene, then attached: no component wakes before its fields are set).
class GameObject final : public Object {
public:
    static constexpr int kNoScene = -1;

    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    static GameObject* CreateDetached(const std::string& name = "GameObject");
    // The first active object in the scene with this name, or null.
    static GameObject* Find(std::string_view name);

    std::string name;
    std::string tag = "Untagged";
    LayerField layer{this};
    Transform* transform = nullptr;

    bool CompareTag(std::string_view t) const { return tag == t; }

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // False while the object is detached (being built, or a template kept off the scene).
    bool IsInScene() const { return inScene; }
    int SceneId() const { return sceneId; }
    bool IsDestroying() const { return destroying; }

    template <typename T> T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeInfoOf<T>(), std::unique_ptr<Component>(new T())));
    }
    // Adds a component of a type known by name (content); null when the type cannot be made.
    Component* AddComponent(const ComponentTypeInfo& type);

    template <typename T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->state.destroying) return t;
        return nullptr;
    }
    // The first live component `accepts` takes (what GetComponent<T> is, without the type).
    Component* FindComponent(bool (*accepts)(const Object*)) const;
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->state.destroying) out.push_back(t);
    }
    // On this object or the nearest parent that has one.
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = transform; t; t = t->Parent())
            if (T* found = t->gameObject->GetComponent<T>()) return found;
        return nullptr;
    }
    // On this object or a descendant, depth first; inactive objects are skipped unless asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform->Children())
            if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* child : transform->Children())
            child->gameObject->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Engine bookkeeping.
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    const std::vector<Transform*>& SiblingsOfRoot() const;

private:
    friend class Engine;
    friend void Destroy(GameObject*);
    explicit GameObject(std::string name);
    ~GameObject() override;
    Component* AddComponent(const ComponentTypeInfo& type, std::unique_ptr<Component> component);
    void SetSceneRecursive(int scene, bool inScene);
    void CollectActivation(bool active, std::vector<GameObject*>& changed);

    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool inScene = false;
    bool destroying = false;
    int sceneId = kNoScene;
    std::vector<std::unique_ptr<Component>> components;
};

// Destroys at the end of this frame: the whole subtree, disabled first, then OnDestroy.
void Destroy(GameObject* object);
void Destroy(Component* component);
// A deep copy of a live subtree under `parent` (or the active scene), keeping the original's
// local pose. References inside the copied subtree point into the copy; outside ones are kept.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
// Keeps a root object (and its subtree) alive across scene switches.
void DontDestroyOnLoad(GameObject* object);

template <typename T> T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace engine
