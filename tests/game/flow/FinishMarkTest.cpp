/*
 * Checks that a finish mark hides itself and returns to local x 0 by the end of its first frame,
 * unless SetUp has already shown it.
 */
#include "game/flow/FinishMark.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using game::FinishMark;

class FinishMarkTest : public testing_support::EngineFixture {
protected:
    FinishMark* Make() {
        auto* go = GameObject::Create("FinishMark");
        // Placed off the origin so that reading x as 0 later proves it was moved.
        go->transform->SetLocalPosition({2, 3, 0});
        return go->AddComponent<FinishMark>();
    }
};

TEST_F(FinishMarkTest, HidesAtItsPlaceBeforeTheFirstFrameAndShowsOnSetUp) {
    FinishMark* mark = Make();
    Frame();
    EXPECT_EQ(FinishMark::Instance.Get(), mark);
    EXPECT_FALSE(mark->gameObject->ActiveSelf());
    EXPECT_EQ(mark->transform->LocalPosition().x, 0);
    mark->SetUp();
    EXPECT_TRUE(mark->gameObject->ActiveSelf());
    Seconds(1.2);
    mark->Deactive();
    EXPECT_FALSE(mark->gameObject->ActiveSelf());
}

TEST_F(FinishMarkTest, ASetUpBeforeTheFirstFrameIsNotUndone) {
    FinishMark* mark = Make();
    // The hiding on the first frame must give way to this earlier call.
    mark->SetUp();
    Frame();
    EXPECT_TRUE(mark->gameObject->ActiveSelf());
}

} // namespace
