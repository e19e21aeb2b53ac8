/*
 * Drives a running game one frame at a time and moves components through their life, from waking
 * to being freed. Activated components get Awake and OnEnable at once, then wait in startQueue
 * until a later RunPendingStarts calls Start and puts them in the per-frame callback lists that
 * Tick and its physics steps walk. Destruction is queued during the frame and carried out near its
 * end, where ForgetComponent clears the lists, queues and scheduler before memory is freed. The
 * flags in each component's state tie these paths together and are set before the matching
 * callback, so a callback may re-enter the engine.
 */
#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Guard.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
Engine* current = nullptr;

// Lower priority values come first. Within one priority, state.order decides, so the result does
// not depend on how the list was gathered.
bool ByPriority(const Component* a, const Component* b) {
    if (a->Type().priority != b->Type().priority) return a->Type().priority < b->Type().priority;
    return a->state.order < b->state.order;
}

// Transforms are left out, so Activate and Deactivate send them no lifecycle calls.
void CollectComponents(const std::vector<GameObject*>& objects, std::vector<Component*>& out) {
    for (GameObject* go : objects)
        for (const auto& c : go->Components())
            if (c.get() != go->transform) out.push_back(c.get());
}
} // namespace

Engine::Engine(Clock* c) : clock(c) {
    if (current) Log::Error("Engine: a second engine replaces the running one");
    current = this;
    Time::Reset();
    MainThread::BindToCurrentThread();
    if (!clock) {
        ownClock = std::make_unique<SystemClock>();
        clock = ownClock.get();
    }
    // Starting from the clock's present reading keeps the first Tick from counting everything the
    // clock had already run as one frame.
    lastClock = clock->Seconds();
    // The positions are the scene ids: 0 is kPersistentScene and 1 is the initial activeScene, so
    // the first CreateScene returns 2.
    sceneNames = {"DontDestroyOnLoad", "Scene"};
    startQueue.reserve(256);
    starting.reserve(256);
    destroyQueue.reserve(64);
}

Engine::~Engine() {
    // Objects go while the systems and the scheduler still exist, because OnDisable and OnDestroy
    // may use them.
    DestroyAll();
    scheduler.Clear();
    // Newest first, each out of the list before it goes: a system's destructor may look up
    // the others.
    while (!ownedSystems.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(ownedSystems.back());
        ownedSystems.pop_back();
        std::erase(systems, last.get());
        std::erase(pendingSystems, last.get());
    }
    // A later engine may have taken over as current, and its pointer must survive this one's
    // shutdown.
    if (current == this) current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

void Engine::AddSystem(EngineSystem* system) {
    // Systems are made on first use, possibly inside another system's hook: they join after it.
    if (walkingSystems) {
        pendingSystems.push_back(system);
        return;
    }
    systems.push_back(system);
    // The sort is stable, so systems with equal Order() run in the order they were added.
    std::stable_sort(systems.begin(), systems.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(pendingSystems, system);
    if (walkingSystems) {
        // A walk goes by index, so erasing here would shift the next system into this slot and
        // skip it. The empty slot is passed over and removed when the outermost walk ends.
        std::replace(systems.begin(), systems.end(), system, static_cast<EngineSystem*>(nullptr));
        return;
    }
    std::erase(systems, system);
}

// Walks can nest, as when a hook sends a pause event, so walkingSystems is a depth and not a flag.
// Only the outermost walk compacts the list and lets pending systems join; by then the depth is 0,
// so AddSystem inserts them directly.
template <typename F> void Engine::ForEachSystem(F&& call) {
    ++walkingSystems;
    for (size_t i = 0; i < systems.size(); ++i)
        if (EngineSystem* s = systems[i]) call(s);
    if (--walkingSystems == 0) {
        std::erase(systems, nullptr);
        if (!pendingSystems.empty()) {
            auto joining = std::move(pendingSystems);
            pendingSystems.clear();
            for (EngineSystem* s : joining)
                AddSystem(s);
        }
    }
}

void Engine::AdoptSystem(std::unique_ptr<EngineSystem> system) {
    AddSystem(system.get());
    ownedSystems.push_back(std::move(system));
}

// ---- the frame ----

void Engine::Tick() {
    Time::State& t = Time::Mutable();
    double now = clock->Seconds();
    // A clock that steps backwards counts as no time passed.
    double real = std::max(0.0, now - lastClock);
    lastClock = now;
    ++t.frameCount;
    t.realTime += real;
    // A long stall is cut for game time but not for realTime. With a maximum of 0.1, a 2 second
    // stall adds 2 to realTime, 0.1 to unscaledTime and 0.1 times timeScale to time.
    t.unscaledDeltaTime = float(std::min<double>(real, t.maximumDeltaTime));
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;

    // Starts come before physics and updates, so a component gets Start before its first
    // FixedUpdate or Update. One enabled during this frame's Update starts in the next frame.
    RunPendingStarts();
    RunPhysicsSteps();
    ForEachSystem([&](EngineSystem* s) { s->Input(); });
    updates.ForEach([](Component* c) { Guarded(*c, "Update", [c] { c->Update(); }); });
    scheduler.ResumeFrame();
    scheduler.RunDueInvokes();
    MainThread::RunPosted();
    ForEachSystem([&](EngineSystem* s) { s->AfterUpdate(); });
    lateUpdates.ForEach([](Component* c) { Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
    ForEachSystem([&](EngineSystem* s) { s->Animate(); });
    ForEachSystem([&](EngineSystem* s) { s->Render(); });
    scheduler.ResumeEndOfFrame();
    ForEachSystem([&](EngineSystem* s) { s->EndOfFrame(); });
    ProcessDestroys();
    if (!endOfFrameWork.empty()) {
        // The list is moved out first, so work that queues more work has it run at the end of the
        // next frame, and the loop's vector does not grow under it.
        auto work = std::move(endOfFrameWork);
        endOfFrameWork.clear();
        for (auto& w : work)
            w();
        // Objects that the work queued for destruction go now, before another frame can update
        // them.
        ProcessDestroys();
    }
}

void Engine::RunPhysicsSteps() {
    Time::State& t = Time::Mutable();
    if (t.timeScale <= 0) return; // frozen: not even a step left over from before
    accumulator += t.deltaTime;
    int steps = 0;
    // A small tolerance keeps 60 frames of 1/60 s from drifting into an extra or missing step.
    while (accumulator + 1e-9 >= t.fixedDeltaTime && steps < t.maximumStepsPerFrame) {
        accumulator -= t.fixedDeltaTime;
        ++steps;
        t.inPhysicsStep = true;
        t.fixedTime += t.fixedDeltaTime;
        ++t.physicsStepCount;
        fixedUpdates.ForEach(
            [](Component* c) { Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
        ForEachSystem([&](EngineSystem* s) { s->PhysicsStep(t.fixedDeltaTime); });
        scheduler.ResumeAfterPhysicsStep();
        t.inPhysicsStep = false;
    }
    // Behind by more than the cap: drop the backlog rather than spiral.
    if (steps == t.maximumStepsPerFrame)
        accumulator = std::min<double>(accumulator, t.fixedDeltaTime);
}

void Engine::RunPendingStarts() {
    // A Start may enable other components, which lands them in startQueue. The loop repeats until
    // it is empty, so they start in this frame too, though priorities order only the components
    // within one batch.
    while (!startQueue.empty()) {
        starting.swap(startQueue);
        std::stable_sort(starting.begin(), starting.end(), ByPriority);
        for (size_t i = 0; i < starting.size(); ++i) {
            Component* c = starting[i];
            // ForgetComponent empties the slot of a component destroyed while the batch runs.
            if (!c) continue;
            c->state.startQueued = false;
            // Disabled since it was queued: it starts when it is next enabled.
            if (c->state.destroying || !c->state.enabledCalled || c->state.started) continue;
            // Set before the call, so a component that disables and re-enables itself inside Start
            // is not queued to start again.
            c->state.started = true;
            ++activity.started;
            Guarded(*c, "Start", [c] { c->Start(); });
            if (c->state.enabledCalled && !c->state.destroying) {
                uint32_t calls = c->Type().callbacks;
                if (calls & kCallUpdate) updates.Add(c);
                if (calls & kCallFixedUpdate) fixedUpdates.Add(c);
                if (calls & kCallLateUpdate) lateUpdates.Add(c);
            }
        }
        starting.clear();
    }
}

// ---- activation ----

void Engine::WakeComponent(Component* c) {
    if (!c->state.awake) {
        // Set before Awake, so an Awake that enables its own component does not run a second time.
        c->state.awake = true;
        ++activity.awakened;
        Guarded(*c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have disabled the component, switched its object off or destroyed it, so all three
    // are checked afterwards.
    if (c->Enabled() && c->gameObject->ActiveInHierarchy() && !c->state.destroying)
        EnableComponent(c);
}

void Engine::Activate(const std::vector<GameObject*>& objects) {
    // Every component of the batch wakes before any starts; priorities order the wake-ups.
    std::vector<Component*> list;
    CollectComponents(objects, list);
    std::stable_sort(list.begin(), list.end(), ByPriority);
    for (Component* c : list) {
        // An earlier call in this batch may have switched the object off again or destroyed it.
        if (!c->gameObject->ActiveInHierarchy() || c->state.destroying) continue;
        WakeComponent(c);
    }
}

void Engine::Deactivate(const std::vector<GameObject*>& objects) {
    std::vector<Component*> list;
    CollectComponents(objects, list);
    for (Component* c : list) {
        // Stopped for disabled components too, since DisableComponent leaves the scheduler alone.
        scheduler.StopAll(*c);
        if (c->state.enabledCalled) DisableComponent(c);
    }
}

void Engine::EnableComponent(Component* c) {
    if (c->state.enabledCalled) return;
    // WakeComponent comes back here once Awake has run, provided the component is enabled and its
    // object active. The awake flag ends the recursion.
    if (!c->state.awake) {
        WakeComponent(c);
        return;
    }
    c->state.enabledCalled = true;
    Guarded(*c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->state.enabledCalled) return; // it disabled itself
    if (!c->state.started) {
        // DisableComponent leaves the queue entry in place, so a component switched off and on
        // before its Start must not be queued twice.
        if (!c->state.startQueued) {
            c->state.startQueued = true;
            startQueue.push_back(c);
        }
        return;
    }
    // Reached only by a component that has already started; a new one joins the lists in
    // RunPendingStarts.
    uint32_t calls = c->Type().callbacks;
    if (calls & kCallUpdate) updates.Add(c);
    if (calls & kCallFixedUpdate) fixedUpdates.Add(c);
    if (calls & kCallLateUpdate) lateUpdates.Add(c);
}

void Engine::DisableComponent(Component* c) {
    if (!c->state.enabledCalled) return;
    c->state.enabledCalled = false;
    updates.Remove(c);
    fixedUpdates.Remove(c);
    lateUpdates.Remove(c);
    Guarded(*c, "OnDisable", [c] { c->OnDisable(); });
}

template <typename F> void Engine::ForEachActiveComponent(F&& call) {
    // The components are gathered before any call, since a callback may change the hierarchy. One
    // that an earlier callback disables is still called.
    std::vector<Component*> list;
    std::vector<Transform*> stack;
    for (GameObject* root : roots) {
        if (!root->ActiveInHierarchy()) continue;
        stack.push_back(root->transform);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (!t->gameObject->ActiveInHierarchy()) continue;
            for (const auto& c : t->gameObject->Components())
                if (c.get() != t && c->state.enabledCalled) list.push_back(c.get());
            // Pushed in reverse so that the first child is popped first, which gives hierarchy
            // order before the sort by priority.
            for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it)
                stack.push_back(*it);
        }
    }
    std::stable_sort(list.begin(), list.end(), ByPriority);
    for (Component* c : list) {
        Ref<Component> alive(c);
        if (alive) call(c);
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachSystem([&](EngineSystem* s) { s->ApplicationPause(paused); });
    ForEachActiveComponent([paused](Component* c) {
        Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachSystem([&](EngineSystem* s) { s->ApplicationFocus(focused); });
    ForEachActiveComponent([focused](Component* c) {
        Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    });
}

// ---- scenes and roots ----

int Engine::CreateScene(const std::string& name) {
    sceneNames.push_back(name);
    Note("scene created: ", name);
    return int(sceneNames.size()) - 1;
}

const std::string& Engine::SceneName(int scene) const {
    // The function returns a reference, so an unknown id needs an empty string that outlives the
    // call.
    static const std::string none;
    return scene >= 0 && scene < int(sceneNames.size()) ? sceneNames[scene] : none;
}

void Engine::AddRoot(GameObject* root) {
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
}

void Engine::RemoveRoot(GameObject* root) {
    std::erase(roots, root);
}

void Engine::AttachToScene(GameObject* root, int scene) {
    if (root->transform->Parent()) root->transform->SetParent(nullptr, true);
    AddRoot(root);
    root->SetSceneRecursive(scene, true);
    root->RefreshActiveInHierarchy();
}

void Engine::AttachToScene(const std::vector<GameObject*>& newRoots, int scene) {
    // Activation is only collected in the loop. Awake runs after all the roots are in the scene,
    // so it can find objects from any of them.
    std::vector<GameObject*> changed;
    for (GameObject* root : newRoots) {
        if (root->transform->Parent()) root->transform->SetParent(nullptr, true);
        AddRoot(root);
        root->SetSceneRecursive(scene, true);
        root->CollectActivation(true, changed);
    }
    Activate(changed);
}

void Engine::UnloadScene(int scene) {
    Note("scene unloaded: ", SceneName(scene));
    // DestroyNow removes from roots, so the matches are copied out first. The scene's name stays,
    // which keeps later ids unchanged.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots)
        if (root->IsInScene() && root->SceneId() == scene) doomed.push_back(root);
    for (GameObject* root : doomed)
        DestroyNow(root);
}

void Engine::AtEndOfFrame(std::function<void()> work) {
    endOfFrameWork.push_back(std::move(work));
}

// ---- notes for the frame-time log ----

void Engine::Note(std::string_view what, std::string_view detail) {
    // The text is cut to 63 characters plus the terminator. "scene created: " takes 15, leaving 48
    // for the name.
    char* line = notes[activity.notes % kNoteRing];
    size_t n = std::min(what.size(), size_t(kNoteLength - 1));
    std::memcpy(line, what.data(), n);
    size_t m = std::min(detail.size(), size_t(kNoteLength - 1) - n);
    std::memcpy(line + n, detail.data(), m);
    line[n + m] = 0;
    ++activity.notes;
}

const char* Engine::NoteText(uint64_t n) const {
    // After 20 notes, 4 to 19 are readable: 20 - 4 is 16 and passes, 20 - 3 is 17 and gives "".
    // The first test also keeps the unsigned subtraction from wrapping.
    if (n >= activity.notes || activity.notes - n > uint64_t(kNoteRing)) return "";
    return notes[n % kNoteRing];
}

// ---- destruction ----

void Engine::QueueDestroy(GameObject* object) {
    destroyQueue.push_back(object);
}
void Engine::QueueDestroy(Component* component) {
    componentDestroyQueue.push_back(component);
}

void Engine::ProcessDestroys() {
    // OnDestroy may queue further objects or components, so this repeats until both queues are
    // empty.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (Component* c : components) {
            // Its object may have gone first, taking it along.
            Ref<Component> alive(c);
            if (alive) DestroyComponentNow(c);
        }
        auto objects = std::move(destroyQueue);
        destroyQueue.clear();
        // Handles are made for the whole batch before anything is freed. If a parent and its child
        // are both queued, destroying the parent takes the child along and the child's handle then
        // gives null.
        std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
        for (auto& h : handles)
            if (GameObject* go = h.Get()) DestroyNow(go);
    }
}

void Engine::ForgetComponent(Component* c) {
    scheduler.StopAll(*c);
    scheduler.CancelInvokes(*c);
    updates.Remove(c);
    fixedUpdates.Remove(c);
    lateUpdates.Remove(c);
    std::replace(startQueue.begin(), startQueue.end(), c, static_cast<Component*>(nullptr));
    // RunPendingStarts may be walking this list by index, so entries are emptied and not erased.
    // startQueue is not walked and can be compacted, which keeps PendingStartCount exact.
    std::replace(starting.begin(), starting.end(), c, static_cast<Component*>(nullptr));
    std::erase(startQueue, nullptr);
}

void Engine::DestroyComponentNow(Component* c) {
    c->state.destroying = true;
    if (c->state.enabledCalled) DisableComponent(c);
    if (c->state.awake) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    // Comes after the callbacks, which may have scheduled new work for this component, and before
    // the erase below frees it.
    ForgetComponent(c);
    auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(c->gameObject->Components());
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* object) {
    // Disable the whole subtree first, then the destroy calls, then free it.
    if (object->ActiveInHierarchy()) {
        object->activeSelf = false;
        object->RefreshActiveInHierarchy();
    }
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{object->transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject);
        for (Transform* child : t->Children())
            stack.push_back(child);
    }
    activity.destroyed += subtree.size();
    for (GameObject* go : subtree) {
        go->destroying = true;
        for (const auto& c : go->Components()) {
            c->state.destroying = true;
            if (c->state.awake && c.get() != go->transform)
                Guarded(*c, "OnDestroy", [&c] { c->OnDestroy(); });
        }
    }
    // A separate pass, because one component's OnDestroy may schedule work on another in the
    // subtree. Forgetting after all those calls leaves no pointer behind in the scheduler or
    // lists.
    for (GameObject* go : subtree)
        for (const auto& c : go->Components())
            ForgetComponent(c.get());
    if (Transform* parent = object->transform->Parent())
        std::erase(parent->children, object->transform);
    RemoveRoot(object);
    // OnDestroy may have queued objects of this same subtree, which are about to be freed.
    std::erase_if(destroyQueue, [&](GameObject* g) {
        return std::find(subtree.begin(), subtree.end(), g) != subtree.end();
    });
    // Children before parents, components before their objects: destructors may still look up.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        // Later components go first; the one at index 0 is left for the object's own destructor.
        while (go->components.size() > 1)
            go->components.pop_back();
        delete go;
    }
}

void Engine::DestroyAll() {
    // OnDestroy may create new roots, so several passes are made. The limit of 4 stops objects
    // that keep recreating each other from holding up shutdown forever.
    for (int pass = 0; pass < 4 && !roots.empty(); ++pass) {
        auto all = roots;
        for (GameObject* root : all) {
            Ref<GameObject> alive(root);
            if (alive) DestroyNow(root);
        }
    }
    destroyQueue.clear();
    componentDestroyQueue.clear();
    startQueue.clear();
}

} // namespace engine
