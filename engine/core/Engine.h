#pragma once

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/detail/CallbackList.h"
#include "engine/core/detail/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

// One running game: its objects and scenes, the frame phases and the clocks. The platform
// calls Tick() once per frame; nothing here blocks or loops.
class Engine {
public:
    // Without a clock the engine reads the system clock.
    explicit Engine(Clock* clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Tick();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <typename T> T* GetSystem() const {
        for (EngineSystem* s : systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        for (EngineSystem* s : pendingSystems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Systems the engine owns and deletes at shutdown (made on first use by their folder).
    void AdoptSystem(std::unique_ptr<EngineSystem> system);

    Scheduler& GetScheduler() { return scheduler; }

    // Scenes: ids name groups of root objects. Id 0 holds the objects that survive switches.
    static constexpr int kPersistentScene = 0;
    int CreateScene(const std::string& name);
    int ActiveScene() const { return activeScene; }
    void SetActiveScene(int scene) { activeScene = scene; }
    const std::string& SceneName(int scene) const;
    // Destroys every root of the scene now (between frames: from EndOfFrame work only).
    void UnloadScene(int scene);
    // Puts a detached root into a scene; it wakes if active.
    void AttachToScene(GameObject* root, int scene);
    // Several roots at once, woken as one batch: priorities order Awake across all of them.
    void AttachToScene(const std::vector<GameObject*>& newRoots, int scene);
    // Parentless objects, in creation order; detached ones included (see IsInScene).
    const std::vector<GameObject*>& Roots() const { return roots; }

    // Work for the end of this frame, after the destroys (scene switches).
    void AtEndOfFrame(std::function<void()> work);

    // Platform events, sent to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Immediate destruction of everything (tests, shutdown).
    void DestroyAll();
    size_t PendingStartCount() const { return startQueue.size(); }

    // Running totals of what frames did, for a frame-time log (it takes the differences).
    struct Activity {
        uint64_t awakened = 0;  // Awake calls
        uint64_t started = 0;   // Start calls
        uint64_t destroyed = 0; // objects destroyed
        uint64_t notes = 0;     // notes written (see Note)
    };
    const Activity& GetActivity() const { return activity; }
    // A short line about a rare, heavy event ("scene created: Main"), for the frame-time log;
    // main thread only.
    // Kept in a small ring without allocating; NoteText(n) is note n (from 0), or "" once
    // newer ones have overwritten it.
    static constexpr int kNoteRing = 16;
    static constexpr int kNoteLength = 64;
    void Note(std::string_view what, std::string_view detail = {});
    const char* NoteText(uint64_t n) const;

    // Object and component bookkeeping, called by GameObject and Component.
    void AddRoot(GameObject* root);
    void RemoveRoot(GameObject* root);
    void Activate(const std::vector<GameObject*>& objects);
    void Deactivate(const std::vector<GameObject*>& objects);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void WakeComponent(Component* c); // a component added to an active object
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    uint64_t NextComponentOrder() { return ++componentOrder; }

private:
    void RunPendingStarts();
    void RunPhysicsSteps();
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ForgetComponent(Component* c);
    template <typename F> void ForEachActiveComponent(F&& call);
    template <typename F> void ForEachSystem(F&& call);

    Clock* clock;
    std::unique_ptr<Clock> ownClock;
    double lastClock = 0;
    double accumulator = 0;

    Scheduler scheduler;
    CallbackList updates, fixedUpdates, lateUpdates;
    std::vector<Component*> startQueue;
    std::vector<Component*> starting;
    std::vector<GameObject*> roots;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<std::function<void()>> endOfFrameWork;
    std::vector<EngineSystem*> systems;
    std::vector<EngineSystem*> pendingSystems;
    int walkingSystems = 0;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems;
    std::vector<std::string> sceneNames;
    int activeScene = 1;
    uint64_t componentOrder = 0;
    Activity activity;
    char notes[kNoteRing][kNoteLength] = {};
};

} // namespace engine
