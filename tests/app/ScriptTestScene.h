/*
 * Gives the script tests a small scene and a way to run scripts in it. Widgets in kScene call
 * methods of ScriptProbe by name, and the probe turns each call into something a script can check:
 * a pref, a logged event or a hidden panel. ScriptScene sets up screen, prefs, analytics and
 * engine systems before it loads the scene, in that order. Its Run then parses a script and
 * alternates runner steps with engine frames until the script is done or the frame limit is
 * reached.
 */
#pragma once

#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "engine/services/detail/LocalAnalytics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"
#include "support/SceneHarness.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace script_test {

// What the test scene's widgets do, each leaving a mark a script can check.
class ScriptProbe : public engine::Component {
public:
    // Filled from the "panel" field of the Probe object in kScene.
    engine::Ref<engine::GameObject> panel;
    int leftFrames = 0; // frames "Left" was held

    // The scene text refers to the field and the methods by these names, so renaming a member here
    // means changing kScene as well.
    static void Describe(engine::ComponentTypeBuilder<ScriptProbe>& b) {
        ENGINE_FIELDS(b, panel);
        ENGINE_METHODS(b, Tap, ClosePanel, Down, Up);
    }
    void Tap() {
        // A missing key reads as 0, so the first tap stores 1.
        engine::Prefs::SetInt("Taps", engine::Prefs::GetInt("Taps") + 1);
        engine::Prefs::SetString("Last", "tap button");
        engine::Services::Analytics().LogEvent("TAPPED");
    }
    void ClosePanel() {
        if (panel) panel->SetActive(false);
    }
    void Down() { engine::Prefs::SetInt("Held", 1); }
    void Up() { engine::Prefs::SetInt("Held", 0); }
    void Update() override {
        if (engine::Input::GetKey("Left")) ++leftFrames;
    }
};

// A canvas with a button that counts taps, a panel whose Close button (also on Escape) hides
// it, and a widget that notes presses and releases.
inline constexpr const char* kScene = R"({"roots": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Tap", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 600], "sizeDelta": [400, 160]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": {"ref": "Probe"}, "method": "Tap"}]}}],
     "children": [{"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}},
      {"type": "Text", "fields": {"text": "Tap"}}]}]},
    {"name": "Hold", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, -600], "sizeDelta": [300, 300]}},
      {"type": "Image"},
      {"type": "EventTrigger", "fields": {
        "pointerDown": [{"target": {"ref": "Probe"}, "method": "Down"}],
        "pointerUp": [{"target": {"ref": "Probe"}, "method": "Up"}]}}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [700, 500]}}, {"type": "Image"}],
     "children": [{"name": "Close", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 120]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": {"ref": "Probe"}, "method": "ClosePanel"}]}},
      {"type": "KeyBinding", "fields": {"keys": ["Escape"]}}]}]}]},
  {"name": "Probe", "components": [{"type": "ScriptProbe", "fields": {"panel": {"ref": "Canvas/Panel"}}}]}
]})";

class ScriptScene : public testing_support::SceneHarness {
protected:
    // Shared by two sides: LocalAnalytics is given this path for its log, and each ScriptRunner is
    // given it for "expect event".
    std::string eventsFile;

    void SetUp() override {
        // SetUp runs for each test, but the component registry lasts as long as the process. The
        // static makes the registration happen once.
        static bool registered = [] {
            engine::RegisterUIComponents();
            engine::ComponentRegistry::Register<ScriptProbe>();
            return true;
        }();
        (void)registered;
        // Keep this the same size as the headless target below, so that widget positions and the
        // drawn picture agree.
        engine::Screen::Set(540, 960);
        engine::Screen::SetSafeArea({0, 0, 540, 960});
        engine::Prefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
        // The process id and the test's name keep tests running at the same time out of each
        // other's log. A leftover from an earlier process with the same id is removed before the
        // analytics object gets the path.
        eventsFile = ::testing::TempDir() + "script-events-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        std::filesystem::remove(eventsFile);
        engine::Services::SetAnalytics(std::make_unique<engine::LocalAnalytics>(eventsFile));
        // Made before the first frame: a system first asked for inside a frame would join the
        // engine's list while the engine walks it.
        engine::InputSystem::Current();
        engine::EventSystem::Get();
        engine::UISystem::Get();
        engine::RenderSystem::Get(engine)->CreateHeadlessTarget(540, 960);
        ASSERT_TRUE(LoadSceneText(kScene));
        // Lets the new scene live through one frame before a test asks for widget positions or
        // sends input.
        Frame();
    }
    // Services are shared by the whole process, so the analytics, and an ad network a test may
    // have set, must not stay for the next test.
    void TearDown() override { engine::Services::Reset(); }

    ScriptProbe* Probe() const { return FindComponent<ScriptProbe>("Probe"); }

    // Runs a script to its end, a frame after each step, as the program does.
    std::unique_ptr<app::ScriptRunner> Run(const std::string& text, int maxFrames = 2000) {
        std::vector<app::ScriptParser::Error> errors;
        auto commands = app::ScriptParser::Parse(text, errors);
        // The message is built only when the check fails, so errors[0] is not touched while the
        // list is empty. A failure here does not stop the run: the commands that were returned are
        // still played.
        EXPECT_TRUE(errors.empty()) << app::ScriptParser::Describe(errors[0]);
        auto runner = std::make_unique<app::ScriptRunner>(std::move(commands), eventsFile);
        // Done is asked between Step and Frame, so a script that finishes in a step costs no
        // further frame; "wait 0" takes none at all. The default limit of 2000 is about 33 seconds
        // at 60 frames a second.
        for (int i = 0; i < maxFrames; ++i) {
            runner->Step();
            if (runner->Done()) break;
            Frame();
        }
        // Turns a run cut off by maxFrames into a failure that names its current line. A run that
        // has finished keeps its result.
        runner->Interrupt();
        return runner;
    }
};

} // namespace script_test
