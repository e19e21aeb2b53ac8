#pragma once

#include "engine/audio/ClipLibrary.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/detail/PrefabLoader.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <string_view>

namespace testing_support {

// An engine with a scene built from JSON text (or a content file), stepped by hand: the
// harness for tests that need content. Content paths (scenes, prefabs, sounds) resolve under
// the source tree's content/. For test programs that link the whole engine.
class SceneHarness : public EngineFixture {
protected:
    SceneHarness() {
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        engine::ClipLibrary::Shared().SetRoot(TWINEXIT_CONTENT_DIR);
    }

    // Opens the text as the only scene, as a scene load would; false when it does not parse.
    bool LoadSceneText(std::string_view json, const std::string& name = "test") {
        auto data = engine::PrefabLoader::FromText(json, name);
        return data && engine::SceneManager::OpenScene(data, name) >= 0;
    }
    bool LoadSceneFile(const std::string& contentPath) {
        auto data = engine::Resources::LoadPrefab(contentPath);
        return data && engine::SceneManager::OpenScene(data, contentPath) >= 0;
    }

    // An object by path from a root ("Carrier/Platform"), active or not; null when missing.
    engine::GameObject* Find(const std::string& path) const {
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (engine::GameObject* root : engine.Roots()) {
            if (!root->IsInScene() || root->name != rootName) continue;
            if (slash == std::string::npos) return root;
            if (engine::Transform* t = root->transform->Find(path.substr(slash + 1)))
                return t->gameObject;
        }
        return nullptr;
    }
    template <typename T> T* FindComponent(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

} // namespace testing_support
