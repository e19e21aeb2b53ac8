#pragma once

#include "engine/content/AsyncOperation.h"
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PrefabData;

// Switching scenes, in single mode: the scene loaded replaces every loaded scene; only objects
// kept with DontDestroyOnLoad survive. A scene file is read as any prefab (several roots
// allowed); its objects are all built, fields set, and then put in the new scene, so every
// Awake runs before any Start. The switch itself happens between frames (at the end of the
// frame that asked), never inside a call of the game's code. The engine owns the manager: it
// is made on first use of the running engine.
class SceneManager final : public EngineSystem {
public:
    // `path` relative to the content root ("scenes/Main"). A scene that cannot be read is
    // logged, and the current scene stays.
    static void LoadScene(const std::string& path);
    // The file is read on a worker thread. To keep headless runs repeatable, the read is
    // waited for at the end of the next frame at the latest: from then on progress is 0.9,
    // and the switch happens at the end of the first frame that allows activation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
    // Makes parsed content the only scene now, as LoadScene would: for start-up before the
    // first frame, previews and tests. Returns the new scene's id, or -1.
    static int OpenScene(const std::shared_ptr<const PrefabData>& data, const std::string& name);
    // The active scene's name: its file's name without folder or extension ("Main").
    static std::string ActiveSceneName();

    ~SceneManager() override;
    void EndOfFrame() override;

private:
    struct Pending {
        std::string path;
        std::shared_ptr<AsyncOperation> operation;
        std::future<std::shared_ptr<const PrefabData>> reading;
        std::shared_ptr<const PrefabData> data;
        uint64_t frame = 0;
        bool scheduled = false;
    };

    static SceneManager* Get();
    static std::string NameOf(const std::string& path);
    static void Switch(const std::shared_ptr<const PrefabData>& data, const std::string& name);

    std::vector<std::unique_ptr<Pending>> pending;
};

} // namespace engine
