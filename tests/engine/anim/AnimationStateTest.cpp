/*
 * Checks how an animation track moves through time: setting, queueing with and without a delay,
 * looping, notices, mixing and clearing. The tests advance the state with chosen time steps and
 * read the current name, its track time and the notices gathered so far; where the pose matters,
 * they apply the state to a Skeleton. The first update after SetAnimation does not advance the new
 * animation, so most tests spend it with Update(0) before the steps they measure. The times are
 * mostly sums of halves, quarters and eighths, which floats hold exactly.
 */
#include "AnimTestSkeleton.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AnimationNotice;
using engine::AnimationState;

namespace {

class AnimationStateTest : public ::testing::Test {
protected:
    // Declared before the state, which is built from it; members are initialised in order of
    // declaration.
    std::shared_ptr<const engine::SkeletonData> data = anim_test::LoadTestSkeleton();
    AnimationState state{*data};

    // The notices since the last call, as "start beat", "event hit", "complete beat", ...
    std::vector<std::string> Told() {
        std::vector<std::string> out;
        for (const AnimationNotice& n : state.Notices()) {
            const char* kind = n.kind == AnimationNotice::Kind::Start      ? "start "
                               : n.kind == AnimationNotice::Kind::Complete ? "complete "
                               : n.kind == AnimationNotice::Kind::End      ? "end "
                                                                           : "event ";
            // Events go by their own name and the other kinds by the animation's. So "event end"
            // is the key called "end" in "beat", while "end beat" would tell that the animation
            // was replaced.
            out.push_back(kind + (n.event ? n.event->name : n.animation->name));
        }
        // Without this the next call would tell the same notices again.
        state.ClearNotices();
        return out;
    }
    // -1 stands for an empty track, a value that no check of a running animation expects.
    float TrackTime() const { return state.Current() ? state.Current()->trackTime : -1; }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(AnimationStateTest, AnimationSetDuringAFrameStartsFromItsFirstPose) {
    state.SetAnimation("long", false);
    state.Update(0.5f); // the time of the frame it was set in passed before it was set
    EXPECT_FLOAT_EQ(TrackTime(), 0);
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(TrackTime(), 0.5f);
    EXPECT_EQ(state.CurrentName(), "long");
}

TEST_F(AnimationStateTest, SettingAgainRestartsAndDropsTheQueue) {
    state.SetAnimation("beat", true);
    state.Update(0);
    state.Update(0.75f);
    state.AddAnimation("short", false);
    state.SetAnimation("beat", true);
    EXPECT_EQ(state.QueuedCount(), 0);
    // The restarted animation skips this first update like a new one, so the time is 0 and neither
    // 0.25 nor 1.0.
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(TrackTime(), 0);
    Told();
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(TrackTime(), 0.25f);
}

TEST_F(AnimationStateTest, QueuedWithoutDelayWaitsForTheEndOfTheLoopUnderWay) {
    state.SetAnimation("beat", true); // 1 s, looping
    state.Update(0);
    state.Update(1.25f); // in the second loop
    // A delay of 0 means the end of the loop now playing. At 1.25 s that is 2.0, not the end at
    // 1.0 that has already passed.
    state.AddAnimation("short", false, 0);
    state.Update(0.5f); // 1.75: still looping
    EXPECT_EQ(state.CurrentName(), "beat");
    state.Update(0.5f); // 2.25: the second loop ended at 2.0, a quarter second ago
    EXPECT_EQ(state.CurrentName(), "short");
    EXPECT_FLOAT_EQ(TrackTime(), 0.25f);
}

TEST_F(AnimationStateTest, QueuedWithoutDelayFollowsTheEndOfAOnceAnimation) {
    state.SetAnimation("long", false); // 3 s
    state.Update(0);
    state.AddAnimation("short", false, 0);
    state.Update(2.875f);
    EXPECT_EQ(state.CurrentName(), "long");
    state.Update(0.25f); // long ended at 3.0
    EXPECT_EQ(state.CurrentName(), "short");
    EXPECT_FLOAT_EQ(TrackTime(), 0.125f);

    // Queued after it has already ended (a once animation holds its last pose): at once.
    state.Update(0.5f);
    EXPECT_EQ(state.CurrentName(), "short");
    // "short" stands at 0.625 s here, well past its 0.25 s. The queued "beat" gets the whole next
    // step of 0.125 s, unlike one set with SetAnimation, which would stay at 0 for that update.
    state.AddAnimation("beat", false, 0);
    state.Update(0.125f);
    EXPECT_EQ(state.CurrentName(), "beat");
    EXPECT_FLOAT_EQ(TrackTime(), 0.125f);
}

TEST_F(AnimationStateTest, QueuedWithADelayStartsThatLongAfterThePreviousStarted) {
    state.SetAnimation("long", true);
    state.AddAnimation("short", false, 0.5f);  // 0.5 s into "long", which is far from done
    // Each delay counts from the start of the entry before it. "short" starts at 0.5 s and "beat"
    // at 0.5 + 0.125 = 0.625 s, which cuts "short" off halfway through its 0.25 s.
    state.AddAnimation("beat", false, 0.125f); // 0.125 s into "short"
    state.Update(0);
    state.Update(0.375f);
    EXPECT_EQ(state.CurrentName(), "long");
    state.Update(0.1875f);
    EXPECT_EQ(state.CurrentName(), "short");
    EXPECT_FLOAT_EQ(TrackTime(), 0.0625f); // 0.5625 - 0.5
    state.Update(0.125f);
    EXPECT_EQ(state.CurrentName(), "beat");
    EXPECT_FLOAT_EQ(TrackTime(), 0.0625f); // 0.1875 - 0.125
}

TEST_F(AnimationStateTest, OneLongUpdateRunsAChainInOrderAndKeepsTheRemainder) {
    state.SetAnimation("short", false); // 0.25 s
    state.AddAnimation("short", false);
    state.AddAnimation("beat", false);
    state.Update(0);
    EXPECT_EQ(Told(), (Strings{"start short"}));
    // One step crosses two ends: the first "short" runs to 0.25, the second to 0.5, and "beat"
    // gets the remaining 0.125. Each notice must come in the order of its time, with complete
    // before end, and "beat" fires its event at 0 as soon as it starts.
    state.Update(0.625f);
    EXPECT_EQ(state.CurrentName(), "beat");
    EXPECT_FLOAT_EQ(TrackTime(), 0.125f);
    EXPECT_EQ(Told(), (Strings{"complete short", "end short", "start short", "complete short",
                               "end short", "start beat", "event start"}));
}

TEST_F(AnimationStateTest, EventsFireOncePerPassWhateverTheFrameSteps) {
    // "beat" (1 s) has events at 0 ("start"), 0.5 ("hit") and 1 ("end"). Three seconds of
    // looping pass through start at 0, 1, 2 and 3, and hit, end and complete three times,
    // whether the steps land on the event times or jump over several.
    const float steps[] = {0.125f, 0.25f, 0.375f, 0.5f, 1.0f, 1.5f, 3.0f};
    for (float step : steps) {
        SCOPED_TRACE(step);
        // Each step size starts again from the beginning. The update of 0 fires "start" at time 0,
        // and the Told() after it throws those notices away, which is why the count below begins
        // at 1.
        state.SetAnimation("beat", true);
        state.Update(0);
        Told();
        int start = 1, hit = 0, end = 0, complete = 0; // "start" at 0 fired on the first update
        // Each step size goes into 3 s a whole number of times; the small margin keeps rounding
        // from adding a pass. With 1.5, the first update passes hit at 0.5 and 1.5 and the second
        // passes it at 2.5, three in all.
        for (float t = 0; t < 3.0f - 1e-6f; t += step) {
            state.Update(step);
            for (const std::string& s : Told()) {
                start += s == "event start";
                hit += s == "event hit";
                end += s == "event end";
                complete += s == "complete beat";
            }
        }
        EXPECT_EQ(start, 4);
        EXPECT_EQ(hit, 3);
        EXPECT_EQ(end, 3);
        EXPECT_EQ(complete, 3);
    }
}

TEST_F(AnimationStateTest, AOnceAnimationCompletesAndFiresItsEventsOnce) {
    state.SetAnimation("beat", false);
    Strings all;
    // The first update does not advance, so the other eleven reach 2.75 s, nearly two lengths past
    // the end. Nothing may fire again there, and no "end beat" is told because nothing replaced
    // the animation.
    for (int i = 0; i < 12; ++i) {
        state.Update(0.25f);
        for (auto& s : Told())
            all.push_back(s);
    }
    EXPECT_EQ(all,
              (Strings{"start beat", "event start", "event hit", "event end", "complete beat"}));
    EXPECT_EQ(state.CurrentName(), "beat"); // holds its last pose
}

TEST_F(AnimationStateTest, EventsCarryTheirPayload) {
    state.SetAnimation("beat", false);
    state.Update(0);
    state.Update(0.5f);
    const engine::AnimationEvent* hit = nullptr;
    for (const AnimationNotice& n : state.Notices())
        if (n.event && n.event->name == "hit") hit = n.event;
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->intValue, 7);            // declared default
    EXPECT_FLOAT_EQ(hit->floatValue, 0.5f); // declared default
    EXPECT_EQ(hit->stringValue, "mid");     // given on the key
    EXPECT_FLOAT_EQ(hit->time, 0.5f);
}

TEST_F(AnimationStateTest, UnknownNamesAreLoggedOnceAndIgnored) {
    state.SetAnimation("beat", true);
    engine::Log::BeginCapture();
    EXPECT_FALSE(state.SetAnimation("nope", false));
    EXPECT_FALSE(state.SetAnimation("nope", true));
    EXPECT_FALSE(state.AddAnimation("nope", false, 0));
    EXPECT_FALSE(state.AddAnimation("nope2", false, 0));
    std::string log = engine::Log::EndCapture();
    EXPECT_EQ(state.CurrentName(), "beat");
    EXPECT_EQ(state.QueuedCount(), 0);
    EXPECT_NE(log.find("\"nope\""), std::string::npos);
    // The first and the last match are the same place, so the name was logged once for three
    // calls. The quotes in the pattern keep it from matching "nope2".
    EXPECT_EQ(log.find("\"nope\""), log.rfind("\"nope\"")) << log;
    EXPECT_NE(log.find("\"nope2\""), std::string::npos);
}

TEST_F(AnimationStateTest, MixBlendsBonesFromTheOldPoseAndSwitchesAttachmentsAtOnce) {
    engine::Skeleton skeleton(data);
    const int arm = data->FindBone("arm");
    const int front = data->FindSlot("front");
    state.SetAnimation("swing", false);
    state.Update(0);
    state.Update(1.0f); // arm at 100 degrees, front slot shows "star"
    state.SetMix("swing", "long", 0.5f);
    state.SetAnimation("long", false); // no keys: the setup pose, 10 degrees and "dot"

    struct Step {
        float delta, rotation;
        bool mixing;
    };
    // Over the 0.5 s mix the angle goes from 100 to 10: halfway at 0.25 s it is 55, at 0.375 s it
    // is 10 + 90 / 4 = 32.5, and at 0.5 s the mix is over. The stepped key keeps the arm of
    // "swing" at 100 all the while, so only the mix changes the result.
    const Step steps[] = {
        {0, 100, true}, {0.25f, 55, true}, {0.125f, 32.5f, true}, {0.125f, 10, false}};
    for (const Step& s : steps) {
        state.Update(s.delta);
        state.Apply(skeleton);
        EXPECT_NEAR(skeleton.bones[arm].rotation, s.rotation, 1e-3f) << s.delta;
        EXPECT_EQ(state.IsMixing(), s.mixing);
        // True from the first step on, where the rotation is still entirely the old one: an
        // attachment can't be blended, so the new one shows at once.
        EXPECT_EQ(skeleton.SlotAttachment(front)->name, "dot");
    }
    // Without a mix the switch is immediate.
    state.SetAnimation("swing", false);
    state.Update(0);
    state.Update(1.0f);
    // Replaces the 0.5 s set for the same pair above, so a single update of 0 is enough to arrive
    // at 10 degrees.
    state.SetMix("swing", "long", 0);
    state.SetAnimation("long", false);
    state.Update(0);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones[arm].rotation, 10);
}

TEST_F(AnimationStateTest, ClearTrackReturnsToTheSetupPose) {
    engine::Skeleton skeleton(data);
    state.SetAnimation("swing", false);
    state.Update(0);
    state.Update(1.0f);
    state.ClearTrack();
    EXPECT_EQ(state.CurrentName(), "");
    // With no track the arm has to be at its setup 10 degrees and not at the 100 that "swing" had
    // reached at 1 s.
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones[data->FindBone("arm")].rotation, 10);
}
