#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/LocalNotificationManager.h"
#include "support/EngineFixture.h"

#include <memory>

using namespace game;

namespace {

class RemindersAndConsentTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { engine::Device::Reset(); }
    void TearDown() override { engine::Device::Reset(); }
    LocalNotificationManager* Manager() {
        return engine::GameObject::Create("Reminders")->AddComponent<LocalNotificationManager>();
    }
    static std::vector<engine::Notification> Pending() {
        return engine::Device::Notifications().Scheduled();
    }
};

TEST_F(RemindersAndConsentTest, GoingToTheBackgroundSchedulesTheRemindersAndComingBackDropsThem) {
    LocalNotificationManager* reminders = Manager();
    // Reminders left from an earlier run are dropped at start-up.
    engine::Device::Notifications().Schedule({7, "old", "old", "", 0}, 60);
    reminders->Init();
    EXPECT_TRUE(Pending().empty());

    engine.SendApplicationPause(true);
    auto pending = Pending();
    ASSERT_EQ(pending.size(), reminders->notiTexts.size());
    EXPECT_EQ(pending[0].text, reminders->notiTexts[0]);
    EXPECT_EQ(pending[0].title, reminders->title);
    // Soonest first, each at its own delay.
    for (size_t i = 1; i < pending.size(); ++i)
        EXPECT_GT(pending[i].fireTime, pending[i - 1].fireTime);

    // A second time away replaces them instead of adding more.
    engine.SendApplicationPause(false);
    EXPECT_TRUE(Pending().empty());
    engine.SendApplicationPause(true);
    EXPECT_EQ(Pending().size(), reminders->notiTexts.size());
}

TEST_F(RemindersAndConsentTest, AnAdOnScreenOrBadRowsScheduleNothingForThem) {
    LocalNotificationManager* reminders = Manager();
    reminders->Init();
    LocalNotificationManager::SetAd(true);
    engine.SendApplicationPause(true);
    EXPECT_TRUE(Pending().empty());
    LocalNotificationManager::SetAd(false);
    engine.SendApplicationPause(false);

    // A text without its delay, an empty text and a zero delay are left out, not scheduled.
    reminders->notiTexts = {"Come back!", "", "Soon", "Extra"};
    reminders->delayHours = {1, 2, 0};
    engine.SendApplicationPause(true);
    auto pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].text, "Come back!");
}

TEST_F(RemindersAndConsentTest, NothingIsScheduledBeforeStartUpInitialisedIt) {
    Manager();
    engine.SendApplicationPause(true);
    EXPECT_TRUE(Pending().empty());
}

// A platform with a prompt: counts the asks and answers as told.
class AskingConsent : public engine::TrackingConsent {
public:
    int* asked;
    engine::ConsentStatus status = engine::ConsentStatus::NotDetermined;
    explicit AskingConsent(int* asked) : asked(asked) {}
    engine::ConsentStatus Status() const override { return status; }
    void Request(std::function<void(engine::ConsentStatus)> done) override {
        ++*asked;
        status = engine::ConsentStatus::Denied;
        if (done) done(status);
    }
};

TEST_F(RemindersAndConsentTest, TheConsentPromptIsAskedOnceARunOnlyWhileUnanswered) {
    int asked = 0;
    engine::Device::SetConsent(std::make_unique<AskingConsent>(&asked));
    // No listener in the scene: nothing to ask with.
    AppTrackingListenner::Prompt();
    EXPECT_EQ(asked, 0);

    auto* listener = engine::GameObject::Create("Consent")->AddComponent<AppTrackingListenner>();
    AppTrackingListenner::Prompt();
    AppTrackingListenner::Prompt();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(listener->PromptCount(), 1);
    EXPECT_TRUE(listener->IsAllow());

    // Where the platform has no prompt, consent stands granted and nothing is asked.
    engine::Device::Reset();
    auto* fresh = engine::GameObject::Create("Consent2")->AddComponent<AppTrackingListenner>();
    fresh->ShowPopUp();
    EXPECT_EQ(fresh->PromptCount(), 0);
}

} // namespace
