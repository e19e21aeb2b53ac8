/*
 * Checks what happens to callbacks whose surroundings change: listeners that are added, removed or
 * orphaned around an Invoke, and work posted from another thread. The fixture's Frame carries out
 * both the deferred destroy and the posted work.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "support/EngineFixture.h"

#include <thread>

using namespace engine;

namespace {

using EventTest = testing_support::EngineFixture;

TEST_F(EventTest, DeadAndSelfRemovingListenersAreSkipped) {
    Event<int> changed;
    int total = 0;
    GameObject* widget = GameObject::Create("widget");
    changed.Add([&](int v) { total += v; }, widget);
    uint64_t once = 0;
    once = changed.Add([&](int v) {
        total += 100 * v;
        changed.Remove(once);
    });
    changed.Add([&](int) { changed.Add([&](int v) { total += 1000 * v; }); });

    // The widget adds 1 and the one-shot listener adds 100, giving 101.
    changed.Invoke(1);
    EXPECT_EQ(total, 101) << "a listener added while invoking waits for the next invoke";

    Destroy(widget); // it never removed itself
    Frame();
    total = 0;
    // Only the listener added during the first invoke counts now: the widget is gone and the
    // one-shot has removed itself.
    changed.Invoke(1);
    EXPECT_EQ(total, 1000);
}

TEST_F(EventTest, WorkPostedFromAnotherThreadRunsInTheFrame) {
    int ran = 0;
    std::thread service(
        [&] { MainThread::Post([&] { ran = MainThread::IsMainThread() ? 1 : -1; }); });
    // Joining first means the post has been made and ran can be read here without a race.
    service.join();
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);
}

} // namespace
