/*
 * Replaces the running scene with the content of another scene file. A blocking load, a background
 * load and a direct open all end in one switch step, which unloads the old scenes, creates the new
 * one and builds its objects. Background loads wait in a list that the end-of-frame step walks: it
 * collects the finished read, waits for permission to activate, then queues the switch and marks
 * the operation done.
 */
#include "engine/content/SceneManager.h"

#include "engine/content/PrefabData.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <set>

namespace engine {

SceneManager* SceneManager::Get() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("SceneManager: no engine running");
        return nullptr;
    }
    if (auto* manager = engine->GetSystem<SceneManager>()) return manager;
    auto made = std::make_unique<SceneManager>();
    // The plain pointer is taken before the move, since the unique_ptr is empty once the engine
    // has adopted the system.
    SceneManager* manager = made.get();
    engine->AdoptSystem(std::move(made));
    return manager;
}

SceneManager::~SceneManager() {
    // A worker still reading must finish before what it uses goes away.
    for (auto& p : pending)
        if (p->reading.valid()) p->reading.wait();
}

// "scenes/Main.json" gives "Main". The last dot alone counts, so "a.b.json" gives "a.b", and a
// leading dot is kept as part of the name.
std::string SceneManager::NameOf(const std::string& path) {
    std::string name = Resources::NormalizePath(path);
    if (size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// The read blocks the caller; the switch alone is put off. The queued lambda shares ownership of
// the data, so it survives a cleared cache until then.
void SceneManager::LoadScene(const std::string& path) {
    SceneManager* manager = Get();
    if (!manager) return;
    auto data = Resources::LoadPrefab(path);
    if (!data) {
        Log::Error("SceneManager: scene ", path, " was not loaded; the current scene stays");
        return;
    }
    std::string name = NameOf(path);
    Engine::Current()->AtEndOfFrame([data, name] { Switch(data, name); });
}

// Gives an operation even with no engine running, already marked done and failed, so callers need
// no null check.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
    auto operation = std::make_shared<AsyncOperation>();
    SceneManager* manager = Get();
    if (!manager) {
        operation->done = operation->failed = true;
        return operation;
    }
    auto p = std::make_unique<Pending>();
    p->path = path;
    p->operation = operation;
    p->frame = Time::FrameCount();
    // The path is captured by value because the worker can outlive the caller's string.
    p->reading = std::async(std::launch::async, [path] { return Resources::LoadPrefab(path); });
    manager->pending.push_back(std::move(p));
    return operation;
}

void SceneManager::EndOfFrame() {
    uint64_t frame = Time::FrameCount();
    for (size_t i = 0; i < pending.size();) {
        Pending& p = *pending[i];
        // A load asked for in frame 10 is collected at the end of frame 11, however fast the disk
        // was.
        if (!p.data && frame > p.frame) {
            try {
                // Blocks until the worker is done and rethrows what it threw. A future gives its
                // result once; afterwards either data is set or the entry is erased.
                p.data = p.reading.get();
            } catch (const std::exception& e) {
                Log::Error("SceneManager: reading ", p.path, " failed: ", e.what());
            }
            if (!p.data) {
                Log::Error("SceneManager: scene ", p.path,
                           " was not loaded; the current scene stays");
                p.operation->done = p.operation->failed = true;
                pending.erase(pending.begin() + long(i));
                // The next entry has moved into slot i, so i must not advance.
                continue;
            }
            p.operation->progress = 0.9f;
        }
        if (p.data && p.operation->allowSceneActivation && !p.scheduled) {
            p.scheduled = true;
            // The entry is held by unique_ptr, so its address stays valid while the vector shifts.
            // Erasing it comes last, as it destroys what the lambda is using.
            Engine::Current()->AtEndOfFrame([this, which = &p] {
                Switch(which->data, NameOf(which->path));
                which->operation->progress = 1;
                which->operation->done = true;
                std::erase_if(pending, [which](const auto& q) { return q.get() == which; });
            });
        }
        ++i;
    }
}

int SceneManager::OpenScene(const std::shared_ptr<const PrefabData>& data,
                            const std::string& name) {
    if (!data || !Engine::Current()) {
        Log::Error("SceneManager: no scene to open");
        return -1;
    }
    Switch(data, name);
    return Engine::Current()->ActiveScene();
}

void SceneManager::Switch(const std::shared_ptr<const PrefabData>& data, const std::string& name) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Single mode: every scene with objects goes, except the persistent one.
    std::set<int> loaded;
    for (GameObject* root : engine->Roots())
        if (root->IsInScene() && root->SceneId() != Engine::kPersistentScene)
            loaded.insert(root->SceneId());
    // Ids were gathered first, so unloading starts after the walk over the roots; the set keeps a
    // scene with several roots from being unloaded twice.
    for (int scene : loaded)
        engine->UnloadScene(scene);
    int scene = engine->CreateScene(name);
    engine->SetActiveScene(scene);
    InstantiateScene(*data, scene);
}

std::string SceneManager::ActiveSceneName() {
    Engine* engine = Engine::Current();
    return engine ? engine->SceneName(engine->ActiveScene()) : std::string();
}

} // namespace engine
