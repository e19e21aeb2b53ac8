#pragma once

#include "engine/content/PrefabData.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Live objects from prefab data: every object is built off the scene with its components' field
// values set (references inside the data pointing at the new objects), and only then put in
// place, so no component wakes before its fields are set, and an inactive object's components
// wake only when it is first shown. Main thread only.

// Under `parent` (local values kept), or as a root of the active scene. A data with several
// roots puts them all there and returns the first. Null data logs and gives null.
GameObject* Instantiate(const PrefabData& data, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const PrefabData>& data, Transform* parent = nullptr);

// Off the scene: nothing wakes until it is attached or parented under a live object.
GameObject* InstantiateDetached(const PrefabData& data);

// Every root into scene `scene`, in order; returns the roots.
std::vector<GameObject*> InstantiateScene(const PrefabData& data, int scene);

} // namespace engine
