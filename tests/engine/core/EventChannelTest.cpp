/*
 * Sends events through typed channels and checks who hears them. Handlers append to one list, so a
 * single comparison at the end shows both the order of calls and the calls that did not happen.
 */
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using engine::EventChannel;

// Has the same member as Pong, so only the type can keep the two channels apart.
struct Ping {
    int value = 0;
};
struct Pong {
    int value = 0;
};

using EventChannelTest = testing_support::EngineFixture;

// Raised by one side, heard by the other: by type, in subscription order, until the listener's
// object is destroyed or it unsubscribes.
TEST_F(EventChannelTest, HandlersHearTheirTypeInOrderWhileTheirObjectLives) {
    std::vector<std::string> heard;
    engine::GameObject* panel = engine::GameObject::Create("panel");
    engine::GameObject* sound = engine::GameObject::Create("sound");
    uint64_t first = EventChannel<Ping>::Subscribe(
        [&](const Ping& p) { heard.push_back("panel" + std::to_string(p.value)); }, panel);
    EventChannel<Ping>::Subscribe(
        [&](const Ping& p) { heard.push_back("sound" + std::to_string(p.value)); }, sound);
    EventChannel<Pong>::Subscribe([&](const Pong&) { heard.push_back("pong"); }, sound);

    EventChannel<Ping>::Raise({1});
    // The frame after Destroy lets the destruction take effect; it ends both of sound's
    // subscriptions, Ping and Pong.
    engine::Destroy(sound);
    Frame();
    EventChannel<Ping>::Raise({2});
    EventChannel<Pong>::Raise({3});
    // Panel is still alive, so this handler goes by its id alone.
    EventChannel<Ping>::Unsubscribe(first);
    EventChannel<Ping>::Raise({4});
    EXPECT_EQ(heard, (std::vector<std::string>{"panel1", "sound1", "panel2"}));
    EXPECT_EQ(EventChannel<Ping>::HandlerCount(), 0u);
    EXPECT_EQ(EventChannel<Pong>::HandlerCount(), 0u);
}

} // namespace
