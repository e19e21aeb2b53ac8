/*
 * Pins the order and number of the lifecycle calls that components get, and what handles, lookups
 * and engine systems report around them. Recorder components append each call to one shared
 * journal; a test builds objects, advances the engine with Frame, then checks entries by count, by
 * position or as an exact list. Waking and enabling happen as soon as an object becomes active in
 * the scene, while Start, the updates and destruction wait for a frame. Later tests add small
 * components of their own for singletons, exceptions and spawning, and systems that join during a
 * hook.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Shared by every recorder, so the order of entries is the order of calls across objects. It
// outlives a single test and is therefore cleared in SetUp.
std::vector<std::string> journal;

// Writes every lifecycle call it gets to the journal, tagged with its object's name.
class Recorder : public Component {
public:
    std::string Tag(const char* what) const { return gameObject->name + "." + what; }
    void Awake() override { journal.push_back(Tag("Awake")); }
    void OnEnable() override { journal.push_back(Tag("OnEnable")); }
    void OnDisable() override { journal.push_back(Tag("OnDisable")); }
    void Start() override { journal.push_back(Tag("Start")); }
    void Update() override { journal.push_back(Tag("Update")); }
    void FixedUpdate() override { journal.push_back(Tag("FixedUpdate")); }
    void OnDestroy() override { journal.push_back(Tag("OnDestroy")); }
};

// Runs before everything else, like a wallet that widgets read in their Start.
class EarlyRecorder : public Recorder {
public:
    // Only the priority differs from Recorder; the journal hooks are inherited. A lower number
    // goes first.
    static void Describe(ComponentTypeBuilder<EarlyRecorder>& b) { b.Priority(-100); }
};

// Starts a one-frame wait at creation, as a director does to let every panel register first.
class DelayedSetUp : public Component {
public:
    void Awake() override { StartSequence(Run()); }
    // A coroutine that suspends between its two entries, so the position of the second shows when
    // a one-frame wait resumes.
    Sequence Run() {
        journal.push_back("setup.begin");
        co_await NextFrame();
        journal.push_back("setup.resumed");
    }
};

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { journal.clear(); }
    int Count(const std::string& entry) const {
        return int(std::count(journal.begin(), journal.end(), entry));
    }
    // An entry that is absent gives the journal's size, which places it after every entry present.
    size_t IndexOf(const std::string& entry) const {
        return size_t(std::find(journal.begin(), journal.end(), entry) - journal.begin());
    }
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStartAndOneFrameWaitsComeAfter) {
    // Build the scene off-line, then attach it in one go, as a scene load does.
    GameObject* root = GameObject::CreateDetached("root");
    root->AddComponent<DelayedSetUp>();
    for (const char* name : {"a", "b"}) {
        GameObject* child = GameObject::CreateDetached(name);
        child->AddComponent<Recorder>();
        child->transform->SetParent(root->transform, false);
    }
    GameObject* wallet = GameObject::CreateDetached("wallet");
    wallet->AddComponent<EarlyRecorder>();
    wallet->transform->SetParent(root->transform, false);
    EXPECT_TRUE(journal.empty()) << "nothing wakes while detached";

    // Attaching wakes the whole tree within this call, but no Start runs until the next frame.
    engine.AttachToScene(root, engine.ActiveScene());
    // The early type wakes first despite being created last.
    ASSERT_GE(journal.size(), 1u);
    EXPECT_EQ(journal.front(), "wallet.Awake");
    EXPECT_EQ(Count("a.Start"), 0);

    Frame();
    // Comparing the latest Awake with the earliest Start covers every pairing of the two in one
    // check.
    size_t lastAwake = std::max(IndexOf("a.Awake"), IndexOf("b.Awake"));
    size_t firstStart = std::min({IndexOf("a.Start"), IndexOf("b.Start"), IndexOf("wallet.Start")});
    EXPECT_LT(lastAwake, firstStart);
    // Priority orders Start as well as Awake, although wallet was attached last.
    EXPECT_LT(IndexOf("wallet.Start"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("b.Start"), IndexOf("setup.resumed"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.FixedUpdate"))
        << "Start precedes the first physics call";
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    EXPECT_EQ(Count("setup.resumed"), 1);
}

TEST_F(LifecycleTest, HiddenSubtreeWakesOnFirstActivationOnly) {
    GameObject* panel = GameObject::Create("panel");
    // Hidden before the button exists, so the button's component is under an inactive parent from
    // the moment it is added.
    panel->SetActive(false);
    GameObject* button = GameObject::Create("button", panel->transform);
    auto* recorder = button->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "components under a hidden parent exist but do not wake";
    EXPECT_NE(recorder, nullptr);

    panel->SetActive(true);
    // ElementsAre matches the whole journal, so this also shows that no Start has run yet.
    EXPECT_THAT(journal, ElementsAre("button.Awake", "button.OnEnable"));
    Frame();
    EXPECT_EQ(journal[2], "button.Start") << "Start comes at the start of the next frame";

    // In the second round, hiding and showing repeats only OnDisable and OnEnable; Awake and Start
    // happen once in a component's life.
    journal.clear();
    panel->SetActive(false);
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(Count("button.Awake"), 0);
    EXPECT_EQ(Count("button.Start"), 0);
    EXPECT_EQ(Count("button.OnDisable"), 1);
    EXPECT_EQ(Count("button.OnEnable"), 1);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallsAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<Recorder>();
    // Disabled before any frame has run, so its Start is still pending and is held back rather
    // than lost.
    r->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(Count("go.Start"), 0);
    EXPECT_EQ(Count("go.Update"), 0);
    r->SetEnabled(true);
    // The pending Start and the first Update both come in this one frame.
    Frame();
    EXPECT_EQ(Count("go.Start"), 1);
    EXPECT_EQ(Count("go.Update"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadAbsentAfterwards) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform);
    child->AddComponent<Recorder>();
    // One handle is to the object destroyed directly, the other to a component on its child, so
    // the test shows that destruction reaches the whole subtree.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recorderRef(child->GetComponent<Recorder>());
    // Lets the creation calls and Start go by, so that after the clear the journal holds only what
    // the destroy causes.
    Frame();
    journal.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_LT(IndexOf("child.OnDisable"), IndexOf("child.OnDestroy"));
    EXPECT_EQ(Count("child.OnDestroy"), 1);
}

// A singleton that registers itself, as managers do.
class Manager : public Component {
public:
    // Being a Ref, it reads as absent once its object is destroyed, though nothing resets it. That
    // lets the check in Awake accept a later Manager, while a second one alive at the same time
    // would not replace the first.
    static inline Ref<Manager> Instance;
    void Awake() override {
        if (!Instance) Instance = this;
    }
};

TEST_F(LifecycleTest, SingletonReadsAbsentOnceItsObjectIsGone) {
    GameObject* go = GameObject::Create("manager");
    go->AddComponent<Manager>();
    ASSERT_TRUE(Manager::Instance);
    Destroy(go);
    Frame();
    EXPECT_FALSE(Manager::Instance);
    // A new one takes the empty place.
    GameObject::Create("manager2")->AddComponent<Manager>();
    EXPECT_TRUE(Manager::Instance);
    EXPECT_EQ(Manager::Instance->gameObject->name, "manager2");
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionEndsOnlyThatCall) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>();
    Log::BeginCapture();
    // Two frames show that the good object is updated both in the frame of an exception and in the
    // one after it.
    Frames(2);
    std::string log = Log::EndCapture();
    EXPECT_EQ(Count("good.Update"), 2);
    // The log line carries the name of the hook that failed and the text of the exception.
    EXPECT_NE(log.find("Update failed: boom"), std::string::npos) << log;
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    class Spawner : public Component {
    public:
        bool done = false;
        void Update() override {
            // Limits the spawner to one object; otherwise the second frame would add another set
            // of entries.
            if (done) return;
            done = true;
            GameObject::Create("spawned")->AddComponent<Recorder>();
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    // The first frame creates the object, which wakes and is enabled at once; the second gives it
    // Start, FixedUpdate and Update. An Update in the first frame would break the exact list
    // below.
    Frame();
    Frame();
    EXPECT_THAT(journal, ElementsAre("spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                     "spawned.FixedUpdate", "spawned.Update"));
}

TEST_F(LifecycleTest, LookupsFollowTheTreeAndSkipInactiveByDefault) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform);
    GameObject* leaf = GameObject::Create("leaf", hidden->transform);
    auto* r = leaf->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    // The upward search begins at the object itself, so it finds the recorder on leaf.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    // Each part of the path names a child one level down, and inactive objects are found too.
    EXPECT_EQ(root->transform->Find("hidden/leaf"), leaf->transform);
    EXPECT_EQ(root->transform->Find("hidden/none"), nullptr);
}

} // namespace

namespace {

// A system made on first use from inside another system's hook, as lazily made systems are.
struct LateSystem : engine::EngineSystem {
    int inputs = 0;
    void Input() override { ++inputs; }
};
struct MakerSystem : engine::EngineSystem {
    void Input() override {
        // Input runs every frame, so the check keeps a second LateSystem from being made.
        if (!engine::Engine::Current()->GetSystem<LateSystem>())
            engine::Engine::Current()->AdoptSystem(std::make_unique<LateSystem>());
    }
    int Order() const override { return 5; }
};

TEST_F(LifecycleTest, ASystemAddedDuringAHookJoinsAfterIt) {
    // The engine is handed a pointer to this local object, so it is removed again at the end,
    // before it goes out of scope.
    MakerSystem maker;
    engine.AddSystem(&maker);
    Frame();
    auto* late = engine.GetSystem<LateSystem>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->inputs, 0) << "it joins after the hook that made it";
    Frame();
    // Exactly one call after two frames: the first frame only created it.
    EXPECT_EQ(late->inputs, 1);
    engine.RemoveSystem(&maker);
}

} // namespace
