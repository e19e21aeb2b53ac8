/*
 * Converts between objects and slash-joined paths in both directions. Names need not be unique, so
 * the path Of gives for one object may lead Find to another of the same name.
 */
#include "app/script/ScenePath.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace app {

engine::GameObject* ScenePath::Find(const std::string& path) {
    engine::Engine* e = engine::Engine::Current();
    if (!e || path.empty()) return nullptr;
    size_t slash = path.find('/');
    // Without a slash this takes the whole path, and the root itself is the answer.
    std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : e->Roots()) {
        if (!root->IsInScene() || root->IsDestroying() || root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        if (engine::Transform* t = root->transform->Find(path.substr(slash + 1)))
            if (!t->gameObject->IsDestroying()) return t->gameObject;
    }
    return nullptr;
}

std::string ScenePath::Of(const engine::GameObject* object) {
    std::string path;
    // Climbs from the object to its root, putting each name in front; a null object gives an empty
    // path, which Find answers with null.
    for (const engine::Transform* t = object ? object->transform : nullptr; t; t = t->Parent())
        path = path.empty() ? t->gameObject->name : t->gameObject->name + "/" + path;
    return path;
}

} // namespace app
