/*
 * Loads small scenes from JSON text and checks the colour and intensity of their 2D lights. The
 * global light has a resting brightness, set directly or by an active level object, and an alarm
 * flashes the light and must then bring it back to that brightness. Alarms are started and ended
 * both by events and by direct calls, so the two routes have to agree. The lamp tests load a scene
 * of their own without the global light and follow one pulsing lamp through a whole cycle.
 */
#include "../GameRegistration.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light2D.h"
#include "game/base/GameEvents.h"
#include "game/fx/GlobalLightManager.h"
#include "game/fx/LampAnim.h"
#include "game/fx/LightGloblaValue.h"
#include "support/SceneHarness.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace {

using game::GlobalLightManager;

// The main scene's global light (the shipped prefab) and, when asked, a level object with the
// given components.
class LightingTest : public testing_support::SceneHarness {
protected:
    GlobalLightManager* manager = nullptr;
    engine::Light2D* light = nullptr;

    // Scene text names its components by type, so the types have to be registered before any test
    // loads a scene.
    void SetUp() override { game_test::RegisterGameComponents(); }

    // Takes further root objects as JSON, separated by commas and without the enclosing brackets,
    // since the text is joined into an array that is still open. The global light always comes
    // first in the array, and the last assertion checks that its manager is the registered one.
    void Load(const std::string& levelObjects = "") {
        std::string scene = R"({"roots": [{"prefab": "prefabs/fx/GlobalLight"})";
        if (!levelObjects.empty()) scene += ", " + levelObjects;
        ASSERT_TRUE(LoadSceneText(scene + "]}"));
        manager = FindComponent<GlobalLightManager>("GlobalLight");
        light = FindComponent<engine::Light2D>("GlobalLight");
        ASSERT_TRUE(manager && light);
        Frame();
        ASSERT_EQ(GlobalLightManager::Instance.Get(), manager);
    }
    // Steps until the light shows `colour`, at most a second; false if it never does.
    bool Until(engine::Color colour) {
        // The colour is compared before each step, so one that is already showing costs no frame.
        // The comparison is exact, so a blend that only comes near the colour does not count.
        for (int i = 0; i < 60; ++i) {
            if (light->color == colour) return true;
            Frame();
        }
        return light->color == colour;
    }
};

// The alarm alternates between c1 at the resting brightness and c2 at intensityEnd.
TEST_F(LightingTest, TheCameraAlarmFlashesBothColoursAndRestoresTheLight) {
    Load();
    // A value other than the light's usual 1.0, so restoring a fixed default would not pass for
    // restoring the brightness that was set.
    manager->SetLightGlobal(0.4f);
    engine::EventChannel<game::CameraAlarmRaised>::Raise({});
    EXPECT_TRUE(manager->isWarning);
    ASSERT_TRUE(Until(manager->c1));
    EXPECT_FLOAT_EQ(light->intensity, 0.4f);
    ASSERT_TRUE(Until(manager->c2));
    EXPECT_FLOAT_EQ(light->intensity, manager->intensityEnd);
    ASSERT_TRUE(Until(manager->c1)); // and round again
    EXPECT_FLOAT_EQ(light->intensity, 0.4f);

    ASSERT_TRUE(Until(manager->c2)); // the camera ends it in the bright phase
    engine::EventChannel<game::CameraAlarmEnded>::Raise({});
    // No frame runs between the event and these checks, so the light must be restored while the
    // event is being raised.
    EXPECT_FALSE(manager->isWarning);
    EXPECT_EQ(light->color, engine::Color::White());
    EXPECT_FLOAT_EQ(light->intensity, 0.4f);
    // Over this second a flash left running would have changed the colour again.
    Seconds(1);
    EXPECT_EQ(light->color, engine::Color::White());
    EXPECT_FLOAT_EQ(light->intensity, 0.4f);
}

// An alarm has to remember the brightness to go back to. If a second one took it from the light in
// the bright phase, it would remember 1.5 and leave the light there. It is raised both by event
// and by call, and the light must still end at 1.0.
TEST_F(LightingTest, ASecondAlarmWhileOneRunsKeepsTheBrightnessToRestore) {
    Load();
    manager->CamWarning();
    ASSERT_TRUE(Until(manager->c2)); // the light is at 1.5 now
    engine::EventChannel<game::CameraAlarmRaised>::Raise({});
    manager->CamWarning();
    Seconds(1);
    manager->StopCamWarning();
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_EQ(light->color, engine::Color::White());
}

// Neither event is the alarm's own ending, yet both must stop it. The second half also shows that
// an alarm can start again after a restart has ended one.
TEST_F(LightingTest, ARestartOrALevelClosingEndsTheAlarm) {
    Load();
    manager->SetLightGlobal(0.6f);
    manager->CamWarning();
    ASSERT_TRUE(Until(manager->c2));
    engine::EventChannel<game::LevelRestartAsked>::Raise({});
    EXPECT_FALSE(manager->isWarning);
    EXPECT_EQ(light->color, engine::Color::White());
    EXPECT_FLOAT_EQ(light->intensity, 0.6f);

    manager->CamWarning();
    ASSERT_TRUE(Until(manager->c2));
    engine::EventChannel<game::LevelCloseAsked>::Raise({});
    EXPECT_FALSE(manager->isWarning);
    EXPECT_FLOAT_EQ(light->intensity, 0.6f);
}

TEST_F(LightingTest, OnlyTheFirstManagerHearsTheAlarm) {
    Load(R"({"prefab": "prefabs/fx/GlobalLight", "name": "Second"})");
    auto* second = FindComponent<GlobalLightManager>("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GlobalLightManager::Instance.Get(), manager);
    engine::EventChannel<game::CameraAlarmRaised>::Raise({});
    EXPECT_TRUE(manager->isWarning);
    EXPECT_FALSE(second->isWarning);
}

TEST_F(LightingTest, AManagerWithoutALightIsLoggedAndStaysQuiet) {
    engine::Log::BeginCapture();
    // Load cannot be used here, as it asserts that a light exists.
    ASSERT_TRUE(LoadSceneText(R"({"roots": [{"name": "Bare", "components": [
        {"type": "GlobalLightManager"}]}]})"));
    Frame();
    auto* bare = FindComponent<GlobalLightManager>("Bare");
    ASSERT_NE(bare, nullptr);
    // With no light to change, these calls must simply do nothing. The one message in the log is
    // all that is checked.
    bare->CamWarning();
    Seconds(0.5);
    bare->StopCamWarning();
    bare->SetLightGlobal(0.3f);
    EXPECT_THAT(engine::Log::EndCapture(), testing::HasSubstr("no 2D light"));
}

// The level's value applies while its object is active, and the light goes back to 1.0 when it is
// not. The checks around SetActive run no frame in between, so the change is made at once, while
// destruction is given a frame.
TEST_F(LightingTest, ALevelsAmbientValueHoldsWhileItsObjectIsActive) {
    Load(R"({"name": "Dark", "components": [{"type": "LightGloblaValue",
                                            "fields": {"lightGlobalValue": 0.2}}]})");
    EXPECT_FLOAT_EQ(light->intensity, 0.2f);
    engine::GameObject* dark = Find("Dark");
    dark->SetActive(false);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    dark->SetActive(true);
    EXPECT_FLOAT_EQ(light->intensity, 0.2f);

    // An alarm in a dark level flashes from its darkness and returns to it.
    manager->CamWarning();
    Seconds(0.5);
    manager->StopCamWarning();
    EXPECT_FLOAT_EQ(light->intensity, 0.2f);
    engine::Destroy(dark);
    Frame();
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
}

// For a moment both attempts exist. If the old copy simply put the light back to 1.0 as it went,
// it would wipe out the 0.3 the new copy has just set. Only when the new copy is hidden as well
// does 1.0 return.
TEST_F(LightingTest, AnOldCopyOfALevelGoingLeavesTheNewCopysLight) {
    // A retry builds the fresh attempt before the old one goes.
    Load(R"({"name": "Attempt 0", "components": [{"type": "LightGloblaValue",
                 "fields": {"lightGlobalValue": 0.2}}]},
            {"name": "Attempt 1", "active": false, "components": [{"type": "LightGloblaValue",
                 "fields": {"lightGlobalValue": 0.3}}]})");
    Find("Attempt 1")->SetActive(true);
    EXPECT_FLOAT_EQ(light->intensity, 0.3f);
    engine::Destroy(Find("Attempt 0"));
    Frame();
    EXPECT_FLOAT_EQ(light->intensity, 0.3f);
    Find("Attempt 1")->SetActive(false);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
}

// A lamp at intensity 1 pulsing 0.5 up and down in the given number of frames.
class LampTest : public LightingTest {
protected:
    game::LampAnim* lamp = nullptr;
    engine::Light2D* glow = nullptr;

    // Builds its scene without the global light, so manager and light stay null in lamp tests. The
    // light that pulses is on a child of the lamp, and the test looks it up there.
    void LoadLamp(float rate) {
        ASSERT_TRUE(LoadSceneText(R"({"roots": [{"name": "Lamp", "components": [{"type": "LampAnim",
                   "fields": {"addLight": 0.5, "subLight": 0.5, "intensityRate": )" +
                                  std::to_string(rate) + R"(}}], "children": [{"name": "Glow",
                   "components": [{"type": "Light2D", "fields": {"intensity": 1}}]}]}]})"));
        Frame();
        lamp = FindComponent<game::LampAnim>("Lamp");
        glow = FindComponent<engine::Light2D>("Lamp/Glow");
        ASSERT_TRUE(lamp && glow);
    }
};

// The bounds are 1 - 0.5 and 1 + 0.5, and crossing that range of 1.0 in 10 frames gives steps of
// 0.1.
TEST_F(LampTest, PulsesBetweenItsBoundsOneStepPerFrameWithItsPauses) {
    LoadLamp(10);
    EXPECT_FLOAT_EQ(lamp->minIntensity, 0.5f);
    EXPECT_FLOAT_EQ(lamp->maxIntensity, 1.5f);
    EXPECT_FLOAT_EQ(lamp->delta, 0.1f);
    float low = glow->intensity, high = glow->intensity;
    int risingFrames = 0;
    float last = glow->intensity;
    for (int i = 0; i < 20; ++i) {
        Frame();
        // The threshold keeps rounding noise from counting as a rise, and is far below a real step
        // of 0.1.
        if (glow->intensity > last + 1e-4f) ++risingFrames;
        last = glow->intensity;
        high = std::max(high, glow->intensity);
    }
    // The tolerance is a little more than one step, so the lamp may turn one step before its
    // bound.
    EXPECT_NEAR(high, 1.5f, 0.11f);
    // About ten rising frames means the climb starts from the bottom. From intensity 1, five steps
    // would reach the top.
    EXPECT_GE(risingFrames, 9);
    EXPECT_LE(risingFrames, 11);
    Seconds(1.5); // holds at the top for 2 s
    EXPECT_NEAR(glow->intensity, high, 1e-4f);
    // By now some 2.6 s have passed. The top was reached at about 0.2 s and held until about 2.2
    // s, and the fall took ten frames, so the lamp is resting at the bottom until about 3.3 s.
    Seconds(0.8); // then falls, and rests 1 s at the bottom
    low = glow->intensity;
    EXPECT_NEAR(low, 0.5f, 0.11f);
    Seconds(0.5);
    EXPECT_NEAR(glow->intensity, low, 1e-4f);
    // This leads to about 3.7 s, past the end of the rest, with time for the whole climb.
    Seconds(0.6); // rising again
    EXPECT_GT(glow->intensity, low + 0.3f);
}

// The step is the range divided by the rate, which has no usable result for 0 and would run
// backwards for -3. In both cases the step must stay 0 and the light must keep the intensity it
// was given.
TEST_F(LampTest, ARateOfNoFramesIsLoggedAndTheLampShinesSteadily) {
    for (float rate : {0.0f, -3.0f}) {
        // Capturing starts before the scene is loaded, so a message logged while the lamp starts
        // up is caught as well.
        engine::Log::BeginCapture();
        LoadLamp(rate);
        Seconds(3);
        EXPECT_FLOAT_EQ(glow->intensity, 1.0f) << rate;
        EXPECT_FLOAT_EQ(lamp->delta, 0.0f) << rate;
        EXPECT_THAT(engine::Log::EndCapture(), testing::HasSubstr("intensityRate")) << rate;
    }
}

} // namespace
