/*
 * Checks the crystal's beam from warm-up to what it switches, and the bar that turns a mirror. In
 * the beam tests the crystal traces a path over mirrors; when the path ends on a receiver, the
 * receiver triggers and switches the objects of its colour under the same parent, which the probes
 * record. PowerUp has to come after Load and before the beam is examined, since the line has no
 * points until the crystal has power. The control bar tests use a fixture of their own and involve
 * no beam: they move the bar's body and read the angle of the mirror.
 */
#include "game/hazards/Crystal.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/CrystalReceiver.h"
#include "game/hazards/MirrorControlBar.h"
#include "game/hazards/RotateMirror.h"
#include "game/mechanisms/TriggerableObject.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using game::Crystal;
using game::CrystalReceiver;

// Records what its switch does to it.
class Probe : public game::TriggerableObject {
public:
    // One character per call, so the text shows both order and count: a switch repeated without
    // need would read "++".
    std::string log;
    void SwitchOn() override { log += "+"; }
    void SwitchOff() override { log += "-"; }
};

// A mirror plate at `at`, turned `degrees`: 45 turns a beam going right up, and one going up
// right.
std::string Mirror(const std::string& name, const std::string& at, float degrees) {
    // A plate at 45 degrees swaps the two parts of a beam's direction: (1, 0) leaves as (0, 1),
    // and (0, 1) as (1, 0).
    return R"({"name": ")" + name +
           R"(", "tag": "Reflex", "layer": "TransparentFX", "transform": {"position": )" + at +
           R"(, "rotation": )" + std::to_string(degrees) +
           R"(}, "components": [{"type": "BoxCollider2D", "fields": {"size": [1.2, 0.02], "isTrigger": true}}]})";
}

// The beam stops 0.45 short of the position given here, so a receiver at x = 4 is hit at 3.55.
std::string Receiver(const std::string& name, const std::string& at) {
    return R"({"prefab": "prefabs/hazards/CrystalReceiver", "name": ")" + name +
           R"(", "transform": {"position": )" + at + "}}";
}

// A crystal at the origin casting its beam to the right, and what the case adds; a red and a
// blue probe under the same parent as the receivers (red ones).
class CrystalBeamTest : public mechanisms_test::MechanismFixture {
protected:
    // Both arguments are pasted into the JSON as they stand: objects is a comma-separated list and
    // crystalFields a list of members, and either may be empty. The probes are made anew on each
    // call, so their logs start empty for every case in a loop.
    void Load(const std::string& objects, const std::string& crystalFields = "") {
        std::string all = R"({"prefab": "prefabs/hazards/Crystal", "name": "Crystal")";
        if (!crystalFields.empty()) all += R"(, "fields": {"Crystal": {)" + crystalFields + "}}";
        all += "}";
        if (!objects.empty()) all += ", " + objects;
        ASSERT_TRUE(LoadLevel(all));
        engine::Transform* map = Find("Level/map")->transform;
        red = engine::GameObject::Create("Red Gate")->AddComponent<Probe>();
        red->transform->SetParent(map, false);
        blue = engine::GameObject::Create("Blue Gate")->AddComponent<Probe>();
        blue->type = game::ColorType::Blue;
        blue->transform->SetParent(map, false);
        crystal = FindComponent<Crystal>("Level/map/Crystal");
        ASSERT_TRUE(crystal);
    }
    // Past the warm-up, the beam shining.
    void PowerUp() {
        // The extra 0.1 s keeps the check clear of the exact frame on which power arrives.
        Seconds(Crystal::kWarmUp + Crystal::kPowerUp + 0.1);
        ASSERT_TRUE(crystal->isPower);
    }
    CrystalReceiver* ReceiverNamed(const std::string& name) {
        return FindComponent<CrystalReceiver>("Level/map/" + name);
    }
    engine::Vector2 LastPoint() const { return crystal->Points().back().XY(); }

    Crystal* crystal = nullptr;
    Probe* red = nullptr;
    Probe* blue = nullptr;
};

TEST_F(CrystalBeamTest, ItWarmsUpThenShinesWithAGentlePulse) {
    Load(Receiver("Receiver", "[4, 0]"));
    Seconds(0.3);
    // Power has to arrive between 0.3 and 0.4 s; before that the line is empty, not merely
    // transparent.
    EXPECT_FALSE(crystal->isPower);
    EXPECT_EQ(crystal->lr->PositionCount(), 0);
    Seconds(0.1);
    ASSERT_TRUE(crystal->isPower);
    Seconds(0.75);
    EXPECT_NEAR(crystal->lr->startColor.a, 0.5f, 0.05f);
    Seconds(0.8);
    // The start values lie outside the expected range, so the first frame replaces both. The 100
    // frames must be enough to catch both ends of the pulse, as each is checked to within 0.01.
    float low = 1, high = 0;
    for (int i = 0; i < 100; ++i) {
        Frame();
        low = std::min(low, crystal->lr->startColor.a);
        high = std::max(high, crystal->lr->endColor.a);
    }
    EXPECT_NEAR(low, 0.75f, 0.01f);
    EXPECT_NEAR(high, 0.85f, 0.01f);
    EXPECT_FLOAT_EQ(crystal->lr->startColor.r, 1);
}

TEST_F(CrystalBeamTest, TheBeamBouncesOffMirrorsUpToItsLimitOntoTheReceiver) {
    // The points include the beam's start, so a straight hit has 2. The limit counts mirror hits:
    // with 3, the third mirror ends the beam at (6, 3) after 4 points, and with 4 it turns up once
    // more and reaches the receiver as point 5.
    struct Case {
        const char* name;
        std::string objects;
        int bounceLimit;
        bool lit;
        int points;
        engine::Vector2 end;
    } cases[] = {
        {"straight onto the receiver", Receiver("Receiver", "[4, 0]"), 3, true, 2, {3.55f, 0}},
        {"one mirror up onto it",
         Mirror("M1", "[3, 0]", 45) + ", " + Receiver("Receiver", "[3, 3]"),
         3,
         true,
         3,
         {3, 2.55f}},
        {"three mirrors: stopped at the third",
         Mirror("M1", "[3, 0]", 45) + ", " + Mirror("M2", "[3, 3]", 45) + ", " +
             Mirror("M3", "[6, 3]", 45) + ", " + Receiver("Receiver", "[6, 6]"),
         3,
         false,
         4,
         {6, 3}},
        {"three mirrors with a limit of four",
         Mirror("M1", "[3, 0]", 45) + ", " + Mirror("M2", "[3, 3]", 45) + ", " +
             Mirror("M3", "[6, 3]", 45) + ", " + Receiver("Receiver", "[6, 6]"),
         4,
         true,
         5,
         {6, 5.55f}},
        {"a wall that is no mirror",
         R"({"name": "Wall", "layer": "Ground", "transform": {"position": [2, 0]},
            "components": [{"type": "BoxCollider2D", "fields": {"size": [0.2, 2]}}]}, )" +
             Receiver("Receiver", "[4, 0]"),
         3,
         false,
         2,
         {1.9f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.objects, R"("bounceLimit": )" + std::to_string(c.bounceLimit));
        PowerUp();
        CrystalReceiver* receiver = ReceiverNamed("Receiver");
        ASSERT_TRUE(receiver);
        EXPECT_EQ(receiver->isTriggered, c.lit);
        EXPECT_EQ(red->log, c.lit ? "+" : "");
        EXPECT_EQ(blue->log, "");
        ASSERT_EQ(int(crystal->Points().size()), c.points);
        EXPECT_EQ(crystal->lr->PositionCount(), c.points);
        // Each plate's face is a little before its middle.
        EXPECT_NEAR(LastPoint().x, c.end.x, 0.06f);
        EXPECT_NEAR(LastPoint().y, c.end.y, 0.06f);
        EXPECT_NEAR(crystal->sparkleTransform->Position().x, c.end.x, 0.06f);
    }
}

// Turning the mirror turns the reflected beam by twice as much. At 35 degrees the beam leaves at
// 70 and is about 0.93 off to the side by the receiver's lower edge, 2.55 up, so it misses; at 46
// it leaves at 92 and is only about 0.09 off.
TEST_F(CrystalBeamTest, SweepingTheMirrorLightsTheReceiverOnlyWhileTheBeamEndsThere) {
    Load(Mirror("M1", "[3, 0]", 30) + ", " + Receiver("Receiver", "[3, 3]"));
    PowerUp();
    CrystalReceiver* receiver = ReceiverNamed("Receiver");
    engine::Transform* mirror = Find("Level/map/M1")->transform;
    EXPECT_FALSE(receiver->isTriggered);
    struct Step {
        float degrees;
        bool lit;
        // The log is not cleared between steps, so each entry holds the whole history. Going from
        // 45 to 46 adds nothing because the beam stays on the receiver.
        const char* log;
    } steps[] = {
        {35, false, ""}, {45, true, "+"}, {46, true, "+"}, {60, false, "+-"}, {45, true, "+-+"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.degrees);
        mirror->SetLocalEulerAngles({0, 0, step.degrees});
        // Held there a while: one switch on arrival, none while it rests.
        Frames(20);
        EXPECT_EQ(receiver->isTriggered, step.lit);
        EXPECT_EQ(bool(crystal->otherCrystalCollider), step.lit);
        EXPECT_EQ(red->log, step.log);
    }
}

// The beam passes from one receiver to the other without ending anywhere else in between. The
// first then gets no release and the second no press, so code that reacted to every change of end
// point would fail here.
TEST_F(CrystalBeamTest, ALitReceiverStaysLatchedWhileTheBeamEndsOnAnotherCrystal) {
    Load(Receiver("Receiver", "[4, 0]") + ", " + Receiver("Other", "[8, 0]"));
    PowerUp();
    CrystalReceiver* first = ReceiverNamed("Receiver");
    CrystalReceiver* other = ReceiverNamed("Other");
    ASSERT_TRUE(first->isTriggered);
    // The first one moves out of the way: the beam now ends on the other.
    first->gameObject->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    Frames(3);
    EXPECT_TRUE(first->isTriggered);
    EXPECT_FALSE(other->isTriggered);
    EXPECT_NEAR(LastPoint().x, 7.55f, 0.02f);
}

TEST_F(CrystalBeamTest, ABeamWithNothingInItsWayEndsAtItsFullReach) {
    Load("");
    PowerUp();
    ASSERT_EQ(crystal->Points().size(), 2u);
    // The beam starts 0.1 to the right of the crystal's position, and its reach is measured from
    // there.
    EXPECT_NEAR(LastPoint().x, 0.1f + Crystal::kRayLength, 0.01f);
    EXPECT_NEAR(LastPoint().y, 0, 0.01f);
    EXPECT_NEAR(crystal->sparkleTransform->Position().x, 0.1f + Crystal::kRayLength, 0.01f);
}

TEST_F(CrystalBeamTest, ADestroyedCrystalGoesOutAndItsReceiverGoesDark) {
    Load(Receiver("Receiver", "[4, 0]"));
    PowerUp();
    ASSERT_TRUE(ReceiverNamed("Receiver")->isTriggered);
    crystal->Destroy();
    // No frame runs after Destroy, so the crystal must release its receiver within the call
    // itself; once inactive, it could not be relied on to do so later.
    EXPECT_FALSE(crystal->gameObject->ActiveSelf());
    EXPECT_FALSE(ReceiverNamed("Receiver")->isTriggered);
    EXPECT_EQ(red->log, "+-");
}

TEST_F(CrystalBeamTest, TheReceiverGlowFadesFromItsEndValueAndCloseSoundsAreDropped) {
    // Placed far off the beam's line, so that the only presses and releases are the ones made by
    // hand below.
    Load(Receiver("Receiver", "[30, 30]"));
    Frame();
    CrystalReceiver* receiver = ReceiverNamed("Receiver");
    EXPECT_FLOAT_EQ(receiver->GlowAlpha(), 0);
    receiver->OnTrigger();
    double pressedAt = receiver->lastTime;
    EXPECT_GE(pressedAt, 0);
    Seconds(0.5);
    EXPECT_NEAR(receiver->GlowAlpha(), 0.5f, 0.05f);
    receiver->OnTriggerExit();
    Frame();
    // Released halfway up: the fade starts again from full.
    EXPECT_GT(receiver->GlowAlpha(), 0.95f);
    EXPECT_GT(receiver->lastTime, pressedAt);
    // A press and a release within 0.1 s of the last sound switch but stay silent.
    double soundAt = receiver->lastTime;
    receiver->OnTrigger();
    Frames(2);
    receiver->OnTriggerExit();
    // An unchanged lastTime is how the test detects silence. This release comes three frames,
    // about 0.05 s, after the last sound, and the log below shows that the switching still took
    // place.
    EXPECT_EQ(receiver->lastTime, soundAt);
    EXPECT_EQ(red->log, "+-+-");
    Seconds(1.2);
    EXPECT_FLOAT_EQ(receiver->GlowAlpha(), 0);
    // An inactive receiver ignores the beam.
    receiver->gameObject->SetActive(false);
    receiver->OnTrigger();
    EXPECT_FALSE(receiver->isTriggered);
    EXPECT_EQ(red->log, "+-+-");
}

// A mirror and its control bar (rail ends 1.5 either side of the origin), no gravity on the bar.
class MirrorControlBarTest : public mechanisms_test::MechanismFixture {
protected:
    // Moving the right end lets a test change the rail's length. Gravity is off so that the bar
    // stays where a test puts it, and the closing frame lets the bar and mirror settle before the
    // first check.
    void Load(const std::string& rightEnd = "[1.5, 0]") {
        ASSERT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/hazards/RotateMirror", "name": "Mirror", "transform": {"position": [0, 3]}},
            {"prefab": "prefabs/hazards/MirrorControlBar", "name": "Bar",
             "fields": {"MirrorControlBar": {"rotateMirror": {"ref": "Level/map/Mirror"}}},
             "overrides": {"Bar": {"fields": {"Rigidbody2D": {"gravityScale": 0}}},
                           "Right": {"transform": {"position": )" +
                              rightEnd + "}}}}"));
        bar = FindComponent<game::MirrorControlBar>("Level/map/Bar");
        body = FindComponent<engine::Rigidbody2D>("Level/map/Bar/Bar");
        mirror = Find("Level/map/Mirror")->transform;
        ASSERT_TRUE(bar && body && mirror);
        Frame();
    }
    float MirrorAngle() const {
        engine::Vector3 right = mirror->Right();
        float degrees = std::atan2(right.y, right.x) * 180 / 3.14159265f;
        // atan2 gives -180 to 180, so a half turn may read as -180 and is brought back to 180. The
        // -0.5 margin leaves small rounding errors around 0 alone; without it, -0.01 would become
        // 359.99 and fail a check against 0.
        return degrees < -0.5f ? degrees + 360 : degrees;
    }

    game::MirrorControlBar* bar = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::Transform* mirror = nullptr;
};

TEST_F(MirrorControlBarTest, TheBarsTravelTurnsTheMirrorAndItStaysClampedAtTheEnds) {
    Load();
    struct Case {
        float x, clampedX, angle;
    } cases[] = {
        {-1.5f, -1.5f, 0}, {0, 0, 90}, {0.75f, 0.75f, 135}, {4, 1.5f, 180}, {-6, -1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        body->SetPosition({c.x, 0.21f});
        Frames(3);
        EXPECT_NEAR(body->Position().x, c.clampedX, 0.02f);
        EXPECT_NEAR(body->Position().y, 0.21f, 0.02f);
        EXPECT_NEAR(MirrorAngle(), c.angle, 1);
    }
}

TEST_F(MirrorControlBarTest, OffScreenItNeitherClampsNorTurns) {
    Load();
    body->SetPosition({0, 0.21f});
    Frames(3);
    // From here the mirror has to keep the 90 degrees it had from the middle of the rail, and the
    // bar may stay beyond the end. Becoming visible again applies the clamp and the turn to
    // wherever the bar is by then.
    bar->OnBecameInvisible();
    body->SetPosition({4, 0.21f});
    Frames(3);
    EXPECT_NEAR(body->Position().x, 4, 0.02f);
    EXPECT_NEAR(MirrorAngle(), 90, 1);
    bar->OnBecameVisible();
    Frames(3);
    EXPECT_NEAR(body->Position().x, 1.5f, 0.02f);
    EXPECT_NEAR(MirrorAngle(), 180, 1);
}

TEST_F(MirrorControlBarTest, ARailWithNoLengthHoldsTheBarAndLeavesTheMirror) {
    Load("[-1.5, 0]");
    EXPECT_EQ(bar->length, 0);
    body->SetPosition({1, 0.21f});
    Frames(3);
    EXPECT_NEAR(body->Position().x, -1.5f, 0.02f);
    // Dividing the bar's travel by a length of 0 would give infinity or NaN, and a rotation set
    // from that would not recover. The mirror must keep its starting angle instead.
    EXPECT_TRUE(std::isfinite(mirror->Rotation().z));
    EXPECT_NEAR(MirrorAngle(), 0, 1);
}

TEST_F(CrystalBeamTest, TracingTheBeamFrameByFrameAllocatesNothing) {
    Load(Mirror("M1", "[3, 0]", 45) + ", " + Mirror("M2", "[3, 3]", 45) + ", " +
         Receiver("Receiver", "[6, 3]"));
    PowerUp();
    ASSERT_TRUE(ReceiverNamed("Receiver")->isTriggered);
    Seconds(1.5); // the receiver's glow has faded in
    // Counting starts only once the beam is up and the glow has finished, so loading, the first
    // growth of buffers and the fade are left out. The 60 frames then cover steady tracing over
    // two mirrors.
    testing_support::StartCountingAllocations();
    Frames(60);
    EXPECT_EQ(testing_support::StopCountingAllocations(), 0);
    // Start, two mirrors and receiver: this confirms that the counted frames traced the full path,
    // not an empty beam.
    EXPECT_EQ(crystal->Points().size(), 4u);
}

} // namespace
