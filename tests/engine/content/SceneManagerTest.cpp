/*
 * Drives scene switches by calling SceneManager and then stepping frames, since a requested load
 * takes effect only as frames run. SetUp writes a Main and a Loading scene whose objects record
 * their lifecycle in the shared journal. The tests read that journal for order, and look objects
 * up by name to see which scene is in place. Both the immediate and the asynchronous load are also
 * tried with a scene that does not exist.
 */
#include "engine/content/SceneManager.h"
#include "ContentFixture.h"
#include "TestComponents.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace content_test;

namespace {

class SceneManagerTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
        // The journal is a global that outlives a test, so entries left by an earlier one would
        // shift the indexes.
        journal.clear();
        Write("scenes/Main.json", R"({"roots": [
            {"name": "Director", "components": [{"type": "Journal", "fields": {"director": true}}]},
            {"name": "A", "components": [{"type": "Journal"}],
             "children": [{"name": "B", "components": [{"type": "Journal"}]}]},
            {"name": "C", "components": [{"type": "Journal"}]}
        ]})");
        Write("scenes/Loading.json", R"({"name": "Splash", "components": [{"type": "Journal"}]})");
    }
    // Gives the position of the first match, or journal.size() when there is none. An ASSERT_LT
    // against the size is therefore the test that the entry exists.
    size_t IndexOf(const std::string& entry) const {
        return size_t(std::find(journal.begin(), journal.end(), entry) - journal.begin());
    }
};

TEST_F(SceneManagerTest, EveryAwakeComesBeforeAnyStartAndAOneFrameWaitAfterEveryStart) {
    SceneManager::LoadScene("scenes/Main");
    EXPECT_TRUE(journal.empty()) << "the switch waits for the end of the frame";
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    Frame();
    const char* names[] = {"Director", "A", "B", "C"};
    // firstStart begins past the end so that the first real index lowers it. With four Awake
    // entries at 0 to 3 and four Start entries at 4 to 7, the loop ends with lastAwake 3,
    // firstStart 4 and lastStart 7.
    size_t lastAwake = 0, firstStart = journal.size(), lastStart = 0;
    for (const char* name : names) {
        std::string n = name;
        ASSERT_LT(IndexOf(n + ".Awake"), journal.size()) << n;
        ASSERT_LT(IndexOf(n + ".Start"), journal.size()) << n;
        lastAwake = std::max(lastAwake, IndexOf(n + ".Awake"));
        firstStart = std::min(firstStart, IndexOf(n + ".Start"));
        lastStart = std::max(lastStart, IndexOf(n + ".Start"));
    }
    EXPECT_LT(lastAwake, firstStart);
    ASSERT_LT(IndexOf("Director.resumed"), journal.size());
    // The director begins its one frame wait in Awake, before any Start has run, yet may continue
    // only after the last Start.
    EXPECT_GT(IndexOf("Director.resumed"), lastStart);
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveTheSwitchAndTheRestGoes) {
    GameObject* hub = GameObject::Create("Hub");
    DontDestroyOnLoad(hub);
    // Held as a Ref because the object is destroyed by the switch: a Ref then tests false, where a
    // raw pointer would dangle. The hub persists, so a plain pointer will do for it.
    Ref<GameObject> old = GameObject::Create("Old");
    SceneManager::LoadScene("scenes/Loading.json");
    Frame();
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
    SceneManager::LoadScene("scenes/Main");
    Frame();
    EXPECT_EQ(GameObject::Find("Splash"), nullptr);
    EXPECT_NE(GameObject::Find("Director"), nullptr);
    EXPECT_EQ(GameObject::Find("Hub"), hub);

    // A scene that cannot be read leaves the current one in place.
    auto lines = LinesOf([&] {
        SceneManager::LoadScene("scenes/Nowhere");
        Frame();
    });
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_NE(GameObject::Find("Director"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    SceneManager::OpenScene(Resources::LoadPrefab("scenes/Loading"), "Loading");
    auto operation = SceneManager::LoadSceneAsync("scenes/Main");
    // Set before the first frame runs, as otherwise the load could activate within the loop below.
    operation->allowSceneActivation = false;
    EXPECT_EQ(operation->Progress(), 0);
    // Ten frames show that the progress is held at 0.9 and does not creep on while activation is
    // barred.
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(operation->Progress(), 0.9f) << "frame " << i;
        EXPECT_FALSE(operation->IsDone());
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
    EXPECT_EQ(GameObject::Find("Director"), nullptr);

    operation->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_FLOAT_EQ(operation->Progress(), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(GameObject::Find("Splash"), nullptr);
    EXPECT_NE(GameObject::Find("Director"), nullptr);

    // A scene that is not there fails without switching.
    std::shared_ptr<AsyncOperation> missing;
    // The capture takes in the expected error line, and its result is not used.
    LinesOf([&] {
        missing = SceneManager::LoadSceneAsync("scenes/Nowhere");
        Frame();
    });
    // A failed load counts as done too, so code that waits for IsDone has to look at Failed before
    // relying on the new scene.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

} // namespace
