/*
 * Drives the prefab message, no-connection, quit and notice panels from opening to closing. The
 * fixture instantiates them under one inactive parent, switches it on and runs a frame, after
 * which the tests reach each panel through its static Instance. A test installs the hooks or prefs
 * it needs, opens a panel with SetUp, advances time with Seconds, presses a button or the back
 * key, then checks texts, IsClosing and the active state. Analytics events and sounds land in
 * vectors on the fixture, so whole sequences can be compared.
 */
#include "PanelFixture.h"

#include "engine/content/PrefabInstantiate.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Device.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/fx/EffectManager.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/MessagePanel2.h"
#include "game/ui/PanelManager.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/SmallNoticePanel.h"

#include <memory>

using namespace engine;
using game::MessagePanel;
using game::MessagePanel2;
using game::QuitPanel;
using game::SmallNoticePanel;

namespace {

class RecordingAnalytics : public Analytics {
public:
    // Not owned. It points at the fixture's events vector, which must outlive the service.
    std::vector<std::string>* events;
    explicit RecordingAnalytics(std::vector<std::string>* out) : events(out) {}
    // Answers within the call, so code that waits for the dependency check carries on at once.
    void CheckDependencies(std::function<void(DependencyStatus)> done) override {
        done(DependencyStatus::Available);
    }
    void SetCollectionEnabled(bool) override {}
    // Keeps a copy of the name, since the view need not outlive the call, and drops the
    // parameters, so tests can compare names only.
    void LogEvent(std::string_view name, const EventParams&) override {
        events->push_back(std::string(name));
    }
};

// The shipped panel prefabs under a panel manager, initialised as in the main scene.
class MessagePanelTest : public game_ui_test::PanelFixture {
protected:
    // The base part runs first because it creates the canvas that Panels is parented to.
    void SetUp() override {
        PanelFixture::SetUp();
        RegisterUIComponents();
        game::RegisterGameUiComponents();
        // A new store for each test, so a key such as PopUpInternet written by one test is not
        // found by the next.
        Prefs::SetStore(std::make_unique<MemoryPrefStore>());
        Services::SetAnalytics(std::make_unique<RecordingAnalytics>(&events));
        panels = GameObject::Create("Panels", canvas->transform);
        // The parent stays off until the manager and all four panels are in place; the Frame after
        // switching it on gives them one update before a test looks at them.
        panels->SetActive(false);
        panels->AddComponent<game::PanelManager>();
        // A failed assertion returns from SetUp, and googletest then skips the test body, so no
        // test runs with a panel missing.
        for (const char* name : {"MessagePanel", "MessagePanel2", "QuitPanel", "SmallNoticePanel"})
            ASSERT_NE(Instantiate(Resources::LoadPrefab(std::string("prefabs/ui/") + name),
                                  panels->transform),
                      nullptr)
                << name;
        panels->SetActive(true);
        Frame();
    }
    // Services are reset while events still exists, because the recorder holds a raw pointer to
    // it.
    void TearDown() override {
        Services::Reset();
        Device::Reset();
        PanelFixture::TearDown();
    }
    // Paths start below Panels, as in "MessagePanel/Box/Title". The result is null when the object
    // or its Text is missing, and callers dereference it unchecked, so a path has to match the
    // prefab.
    Text* TextAt(const std::string& path) const {
        Transform* t = panels->transform->Find(path);
        return t ? t->gameObject->GetComponent<Text>() : nullptr;
    }
    Button* ButtonAt(const std::string& path) const {
        Transform* t = panels->transform->Find(path);
        return t ? t->gameObject->GetComponent<Button>() : nullptr;
    }

    GameObject* panels = nullptr;
    std::vector<std::string> events;
};

TEST_F(MessagePanelTest, EveryPanelPublishesItselfAndStartsHidden) {
    ASSERT_NE(MessagePanel::Instance.Get(), nullptr);
    ASSERT_NE(MessagePanel2::Instance.Get(), nullptr);
    ASSERT_NE(QuitPanel::Instance.Get(), nullptr);
    ASSERT_NE(SmallNoticePanel::Instance.Get(), nullptr);
    EXPECT_FALSE(MessagePanel::Instance->gameObject->ActiveSelf());
    EXPECT_NE(MessagePanel::Instance->messageText.Get(), nullptr);
    EXPECT_NE(MessagePanel2::Instance->retryText.Get(), nullptr);
    EXPECT_NE(SmallNoticePanel::Instance->iconImg.Get(), nullptr);
}

TEST_F(MessagePanelTest, TitleMessageStandsForTheLocalizedTitle) {
    // The brackets mark text that came through a lookup: "[/Common/MessageText]" was localized,
    // while a bare "Oops" was passed straight through.
    game::UiHooks::localize = [](std::string_view id) {
        std::string text = "["; // in steps: GCC 12 warns falsely on "[" + string at -O2
        text += id;
        return text + "]";
    };
    // "MESSAGE" gives the same result as no title at all, and the match is case-sensitive:
    // "message" is shown as typed. The panel is not closed between cases, so each SetUp must also
    // replace the previous title.
    struct Case {
        const char* title; // null: left out
        const char* shown;
    } cases[] = {{nullptr, "[/Common/MessageText]"},
                 {"MESSAGE", "[/Common/MessageText]"},
                 {"Oops", "Oops"},
                 {"message", "message"}};
    MessagePanel& panel = *MessagePanel::Instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title ? c.title : "(none)");
        if (c.title)
            panel.SetUp("Body", c.title);
        else
            panel.SetUp("Body");
        EXPECT_TRUE(panel.gameObject->ActiveSelf());
        EXPECT_EQ(TextAt("MessagePanel/Box/Title")->text, c.shown);
        EXPECT_EQ(TextAt("MessagePanel/Box/Message")->text, "Body");
    }
    panel.ShowComingSoon();
    EXPECT_EQ(TextAt("MessagePanel/Box/Message")->text, "[/Common/ComingSoonText]");
}

TEST_F(MessagePanelTest, OkClosesAndOverrideBackKeepsTheBackKeyBlocked) {
    MessagePanel& panel = *MessagePanel::Instance;
    panel.SetUp("Saved", "MESSAGE", true);
    // Longer than the 1.1 seconds after which back closes the ordinary opening below, so the press
    // is not refused merely for coming early.
    Seconds(2);
    PressBack();
    EXPECT_TRUE(panel.IsShown()) << "registered to keep the back key blocked";
    ButtonAt("MessagePanel/Box/OK")->Press();
    Frame();
    EXPECT_TRUE(panel.IsClosing());
    // Closing is a phase of its own: a frame after the press the panel reports IsClosing, and
    // within another half second its object is inactive.
    Seconds(0.5);
    EXPECT_FALSE(panel.gameObject->ActiveSelf());

    // Same panel without the third argument, which shows that the earlier override does not carry
    // over to the next opening.
    panel.SetUp("Again");
    Seconds(1.1);
    PressBack();
    EXPECT_TRUE(panel.IsClosing()) << "an ordinary opening: back closes it";
}

TEST_F(MessagePanelTest, NoConnectionBoxStaysOffTheBackStackAndLogsItsRetry) {
    Prefs::SetString("PopUpInternet", "RETRY NOW");
    MessagePanel2& panel = *MessagePanel2::Instance;
    panel.SetUp("Check your connection.");
    EXPECT_TRUE(panel.gameObject->ActiveSelf());
    EXPECT_EQ(TextAt("MessagePanel2/Box/Title")->text, "NO INTERNET");
    EXPECT_EQ(TextAt("MessagePanel2/Box/Message")->text, "Check your connection.");
    EXPECT_EQ(TextAt("MessagePanel2/Box/Retry/Label")->text, "RETRY NOW");
    EXPECT_TRUE(back->stack.empty());
    // The recorder has been running since the fixture's SetUp, so this covers the start-up of all
    // four panels as well as this opening.
    EXPECT_TRUE(sounds.empty());
    Seconds(1.5);
    PressBack();
    EXPECT_FALSE(panel.IsClosing()) << "the back key does not reach it";

    ButtonAt("MessagePanel2/Box/Retry")->Press();
    Frame();
    // Comparing the whole vector also fails on a second event, or on one logged at opening.
    EXPECT_EQ(events, std::vector<std::string>{"NoConnection_TryAgain"});
    Seconds(0.5);
    EXPECT_FALSE(panel.gameObject->ActiveSelf());
}

// The retry label is remote text: shown as typed, on one line, and never longer than a button.
TEST_F(MessagePanelTest, RetryLabelIsPlainTextAndCapped) {
    const std::string longLabel(200, 'W');
    // The tagged case keeps 24 characters, 15 of tag and 9 of words. The accented literals are
    // split because E is a hex digit and would be read as part of the \xa9 escape. In the last
    // case \xff can never occur in UTF-8 and \xc3 lacks its second byte, so both are dropped.
    struct Case {
        std::string stored; // empty: no key
        std::string shown;
    } cases[] = {
        {"", "TRY AGAIN"},
        {"<color=#FF0000>FREE GEMS</color>", "<color=#FF0000>FREE GEMS"},
        {"<size=400>X", "<size=400>X"},
        {"TRY\nAGAIN", "TRY AGAIN"},
        {longLabel, std::string(MessagePanel2::kMaxRetryLabel, 'W')},
        {"R\xc3\xa9"
         "ESSAYER",
         "R\xc3\xa9"
         "ESSAYER"},
        {"ABC\xff\xc3", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this, a case with no stored text would read the value left by the case before
        // it.
        Prefs::DeleteKey("PopUpInternet");
        if (!c.stored.empty()) Prefs::SetString("PopUpInternet", c.stored);
        MessagePanel2::Instance->SetUp("No connection");
        Text* label = TextAt("MessagePanel2/Box/Retry/Label");
        EXPECT_EQ(label->text, c.shown);
        EXPECT_FALSE(label->richText);
    }
    // Multi-byte characters count once and are never cut in half.
    std::string korean;
    // Each character takes three bytes and size() counts bytes, hence the factor 3 below. The 30
    // repeats must stay at or above kMaxRetryLabel, or the cap would not be reached.
    for (int i = 0; i < 30; ++i)
        korean += "\xed\x95\x9c";
    EXPECT_EQ(MessagePanel2::RetryLabel(korean).size(), 3 * MessagePanel2::kMaxRetryLabel);
}

TEST_F(MessagePanelTest, AchievementNoticeIgnoresTheBackKeyAndClosesItself) {
    int clips = 0;
    // Refers to the local counter, so the hook is good only until the body ends; the base TearDown
    // resets it.
    game::UiHooks::playClip = [&](const AudioClipPtr&, float volume) {
        EXPECT_EQ(volume, 1.0f);
        ++clips;
    };
    // The notice's own show (0) plays; the results' (2) does not.
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<game::EffectManager>();
    engine::ParticleSystem* own =
        engine::GameObject::Create("Show0")->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem* results =
        engine::GameObject::Create("Show2")->AddComponent<engine::ParticleSystem>();
    // Both start stopped and empty, so the IsEmitting checks below reflect only what SetUp
    // started.
    for (engine::ParticleSystem* show : {own, results})
        show->Stop(true, engine::ParticleStop::StopEmittingAndClear);
    effects->fireworks = {own};
    effects->fireworks2 = {results};
    SmallNoticePanel& notice = *SmallNoticePanel::Instance;
    notice.clip = AudioClip::FromSamples("ding", 1, std::vector<float>(100, 0.0f));
    auto icon = Sprite::Load("sprites/ui/notice_icon_frame");
    notice.SetUp("Won 10 levels!", icon);
    EXPECT_EQ(notice.text->text, "Won 10 levels!");
    EXPECT_EQ(notice.iconImg->sprite, icon);
    EXPECT_EQ(clips, 1);
    EXPECT_TRUE(own->IsEmitting());
    EXPECT_FALSE(results->IsEmitting());
    EXPECT_TRUE(back->stack.empty()) << "never on the back stack";

    back->Register(&notice); // even if something puts it there, back does not close it
    Seconds(1.1);
    PressBack();
    EXPECT_TRUE(notice.IsShown());
    // About 4.6 seconds after SetUp in total, with no button pressed and the back press ignored.
    Seconds(3.5);
    EXPECT_FALSE(notice.gameObject->ActiveSelf()) << "its animation ends it";
}

TEST_F(MessagePanelTest, QuitPanelHandsTheBackKeyBackToTheHudAndQuits) {
    std::vector<bool> hud;
    game::UiHooks::setHudCanBack = [&](bool canBack) { hud.push_back(canBack); };
    QuitPanel& quit = *QuitPanel::Instance;
    quit.SetUp();
    EXPECT_TRUE(quit.IsShown());
    Seconds(1.1);
    PressBack();
    EXPECT_TRUE(quit.IsClosing());
    // Checked while the panel is still closing, so true is reported when closing starts and not
    // when it ends.
    EXPECT_EQ(hud, (std::vector<bool>{false, true}));

    Seconds(1);
    quit.SetUp();
    // Shows that closing with the back key did not request the quit, so the check after the press
    // can only be met by the button.
    EXPECT_FALSE(Device::App().QuitRequested());
    ButtonAt("QuitPanel/Box/Quit")->Press();
    Frame();
    EXPECT_TRUE(Device::App().QuitRequested());
}

} // namespace
