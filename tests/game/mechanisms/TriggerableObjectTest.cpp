/*
 * Checks how an object driven by switches counts its holders and turns that into on and off
 * behaviour. Most of the tests use Probe, which writes its switch calls to a string, so both their
 * number and their order can be compared. The last test runs a ladder and a camera through the
 * same OnActivated and OnReleased calls, to show that a resting state reverses what holding does.
 */
#include "game/mechanisms/TriggerableObject.h"

#include "engine/core/GameObject.h"
#include "game/hazards/CamWarning.h"
#include "game/mechanisms/Ladder.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using game::TriggerableObject;

// Records its switched-on and switched-off behaviour, with a resting state that may be on.
class Probe : public TriggerableObject {
public:
    std::string log;
    // Returned by IsInverted. When true, a press runs SwitchOff and the last release runs
    // SwitchOn.
    bool restsOn = false;
    void SwitchOn() override { log += "+"; }
    void SwitchOff() override { log += "-"; }
    bool IsInverted() const override { return restsOn; }
};

class TriggerableObjectTest : public testing_support::EngineFixture {
protected:
    GameObject* a = GameObject::Create("Switch A");
    GameObject* b = GameObject::Create("Switch B");
    Probe* probe = GameObject::Create("Driven")->AddComponent<Probe>();
};

TEST_F(TriggerableObjectTest, TwoSwitchesHoldItAndItTurnsOffOnlyWhenTheLastLetsGo) {
    // The steps build on one another, so their order matters: `log` is the whole history so far,
    // not what one step adds. B's press adds a second "+" although the object is already on, while
    // A's release adds nothing because B still holds.
    struct Step {
        const char* what;
        bool activate;
        bool useA;
        const char* log;
        size_t holders;
    } steps[] = {
        {"A presses", true, true, "+", 1},
        {"A again is ignored", true, true, "+", 1},
        {"B presses too", true, false, "++", 2},
        {"A lets go: B still holds", false, true, "++", 1},
        {"A lets go again: ignored", false, true, "++", 1},
        {"B lets go: off", false, false, "++-", 0},
        {"B again: not holding, ignored", false, false, "++-", 0},
    };
    for (const Step& s : steps) {
        GameObject* who = s.useA ? a : b;
        if (s.activate)
            probe->OnActivated(who);
        else
            probe->OnReleased(who);
        EXPECT_EQ(probe->log, s.log) << s.what;
        EXPECT_EQ(probe->triggerObjs.size(), s.holders) << s.what;
        EXPECT_EQ(probe->IsTriggered(), s.holders > 0) << s.what;
    }
    // -1 is the answer for a switch that is not among the holders.
    EXPECT_EQ(probe->Find(a), -1);
}

TEST_F(TriggerableObjectTest, AnObjectRestingOnSwapsItsBehaviours) {
    probe->restsOn = true;
    probe->OnActivated(a);
    probe->OnActivated(b);
    probe->OnReleased(b);
    // Two presses gave two "-", and B's release gave nothing because A still holds.
    EXPECT_EQ(probe->log, "--");
    probe->OnReleased(a);
    EXPECT_EQ(probe->log, "--+");
}

TEST_F(TriggerableObjectTest, AHolderDestroyedWhileHoldingNoLongerKeepsItOn) {
    probe->OnActivated(a);
    probe->OnActivated(b);
    engine::Destroy(b);
    // Lets the destruction take effect before A lets go.
    Frame();
    probe->OnReleased(a);
    // A's release counts as the last one although B never released: a destroyed holder must not
    // keep the object on for good.
    EXPECT_EQ(probe->log, "++-");
    EXPECT_FALSE(probe->IsTriggered());
}

TEST_F(TriggerableObjectTest, TheBaseReportsAFanRestingOnAndAGoneSwitchIsIgnored) {
    EXPECT_TRUE(probe->IsFan());
    EXPECT_TRUE(probe->IsActive(false));
    probe->OnActivated(nullptr);
    EXPECT_TRUE(probe->log.empty());
}

TEST_F(TriggerableObjectTest, LaddersAndCamerasReportTheirRestingFlagAndInvertWithIt) {
    auto* ladder = GameObject::Create("Ladder")->AddComponent<game::Ladder>();
    auto* beam = GameObject::Create("Beam");
    auto* camGo = GameObject::Create("Cam");
    // The object stays inactive while the component is added, so `beam` is already set when
    // activation starts the camera.
    camGo->SetActive(false);
    auto* cam = camGo->AddComponent<game::CamWarning>();
    cam->beam = beam;
    camGo->SetActive(true);
    Frame();
    // A ladder retracted at rest becomes climbable while held; a camera on at rest goes dark.
    EXPECT_FALSE(ladder->IsActive(false));
    EXPECT_FALSE(ladder->canTrigger);
    EXPECT_TRUE(cam->IsActive(false));
    EXPECT_TRUE(beam->ActiveSelf());
    ladder->OnActivated(a);
    cam->OnActivated(a);
    EXPECT_TRUE(ladder->canTrigger);
    // Power is lost in the same call, while the beam object takes longer to go; that is why the
    // beam is checked only after a wait.
    EXPECT_FALSE(cam->IsPowered());
    // The beam flickers and fades before it goes.
    Seconds(1.5);
    EXPECT_FALSE(beam->ActiveSelf());
    ladder->OnReleased(a);
    cam->OnReleased(a);
    EXPECT_FALSE(ladder->canTrigger);
    EXPECT_TRUE(cam->IsPowered());
    EXPECT_TRUE(beam->ActiveSelf());
    EXPECT_FALSE(ladder->IsFan());
    EXPECT_FALSE(cam->IsFan());

    // Resting the other way round inverts both.
    ladder->isActive = true;
    ladder->OnActivated(a);
    // The same hold that made the ladder climbable above now takes that away, because its resting
    // flag was changed.
    EXPECT_FALSE(ladder->canTrigger);
    ladder->OnReleased(a);
    EXPECT_TRUE(ladder->canTrigger);
}

} // namespace
