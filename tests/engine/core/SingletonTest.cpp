/*
 * Compares two singleton policies using components that claim the instance in Awake and release it
 * in OnDestroy. Creating the component is enough to claim, so the order of creation decides who
 * holds the instance.
 */
#include "engine/core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using SingletonTest = testing_support::EngineFixture;

class FirstHub : public engine::Component, public engine::FirstWinsSingleton<FirstHub> {
public:
    // Keeps the result of the claim, which is false for a hub that came while another held the
    // instance.
    bool claimed = false;
    void Awake() override { claimed = ClaimInstance(this); }
    // Runs for a hub that never held the instance too; passing this lets the release tell the
    // holder from the others.
    void OnDestroy() override { ReleaseInstance(this); }
};

class LastHub : public engine::Component, public engine::LastWinsSingleton<LastHub> {
public:
    void Awake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

// Two of each, the second made while the first lives: the policy picks who is reached, and
// the one not reached going away never clears the live instance.
TEST_F(SingletonTest, ThePolicyPicksTheInstanceAndOnlyItClearsIt) {
    auto* first = engine::GameObject::Create("a")->AddComponent<FirstHub>();
    auto* second = engine::GameObject::Create("b")->AddComponent<FirstHub>();
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(second->claimed);
    EXPECT_EQ(FirstHub::Instance.Get(), first);
    engine::Destroy(second->gameObject);
    Frame();
    EXPECT_EQ(FirstHub::Instance.Get(), first);

    auto* old = engine::GameObject::Create("c")->AddComponent<LastHub>();
    auto* late = engine::GameObject::Create("d")->AddComponent<LastHub>();
    EXPECT_EQ(LastHub::Instance.Get(), late);
    engine::Destroy(old->gameObject);
    Frame();
    EXPECT_EQ(LastHub::Instance.Get(), late);
    // Now the holders themselves go, and both instances must read as empty after the frame.
    engine::Destroy(late->gameObject);
    engine::Destroy(first->gameObject);
    Frame();
    EXPECT_FALSE(LastHub::Instance);
    EXPECT_FALSE(FirstHub::Instance);
}

} // namespace
