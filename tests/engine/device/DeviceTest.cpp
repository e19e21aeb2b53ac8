/*
 * Checks the desktop versions of the device services: reminders kept in a file, consent, network
 * state, vibration and opening of URLs. The notification tests treat each new FileNotifications on
 * the same path as a new launch, so what one learns of another comes through the file alone. The
 * Device tests work on global services and call Reset at the end, so that what they replaced does
 * not reach later tests.
 */
#include "engine/device/Device.h"
#include "engine/core/Log.h"
#include "engine/device/detail/DesktopUrlOpener.h"
#include "engine/device/detail/DesktopVibrator.h"
#include "engine/device/detail/FileNotifications.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <sys/stat.h>

using namespace engine;

namespace {

using testing_support::ReadAll;
using testing_support::ScratchDir;

class NotificationsTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // The clock of the tests, in seconds. Nothing advances it but the tests themselves.
    int64_t now = 1'700'000'000;
    // Every object made reads now through the fixture at the time of the call, so changing now
    // moves time for all of them. They must not be used after the fixture is gone.
    std::unique_ptr<FileNotifications> Make() {
        return std::make_unique<FileNotifications>(dir.File("notifications.json"),
                                                   [this] { return now; });
    }
};

TEST_F(NotificationsTest, ScheduledRemindersAreKeptInTheFileAndOutliveTheRun) {
    auto first = Make();
    first->Init();
    Log::BeginCapture();
    first->Schedule({1, "Hearts are full", "Come \"back\"\nand play!", "hearts"}, 3600);
    first->Schedule({2, "Gift", "A crate waits", "gifts"}, 600);
    first->Schedule({1, "Hearts are full", "Replaced", "hearts"}, 7200); // same id replaces
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("Notification 2 scheduled in 600 s: Gift"), std::string::npos);
    auto list = first->Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 2); // soonest first
    // Entry 1 is the reminder scheduled twice: its time comes from the second call, 7200 s, and
    // not the first, 3600 s.
    EXPECT_EQ(list[1].fireTime, now + 7200);
    EXPECT_NE(ReadAll(dir.File("notifications.json")).find("\"Gift\""), std::string::npos);

    // The next launch, 1000 s later: the gift reminder has been shown, the other still waits.
    now += 1000;
    // The gift was due after 600 s, which is before 1000, so Init reports it and drops it. The
    // hearts reminder is due at 7200 and stays.
    auto second = Make();
    Log::BeginCapture();
    second->Init();
    EXPECT_NE(Log::EndCapture().find("shown while away: 2 Gift"), std::string::npos);
    list = second->Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "Replaced");
    EXPECT_EQ(list[0].channel, "hearts");

    // The cancelling has to reach the file as well, or the third launch would read the reminder
    // again.
    second->CancelAll();
    auto third = Make();
    third->Init();
    EXPECT_TRUE(third->Scheduled().empty());
}

// A full disk while the list is saved: the file keeps the reminders it had instead of being
// replaced by an empty or half-written one.
TEST_F(NotificationsTest, AFullDiskKeepsTheListThatWasSaved) {
    auto first = Make();
    first->Init();
    first->Schedule({1, "Hearts are full", "Come back", "hearts"}, 3600);
    const std::string saved = ReadAll(dir.File("notifications.json"));
    // The size limit is given to the child alone, so the test itself can still write. The child
    // reports through its return value, 0 when the log names the failed save, since an EXPECT
    // failing there would not count here.
    int status = testing_support::RunInChild(
        [&] {
            Log::SetEcho(false);
            Log::BeginCapture();
            auto writer = Make();
            writer->Init();
            // 20000 characters cannot fit under the limit of 1024 bytes, so the save fails part of
            // the way.
            writer->Schedule({2, "Gift", std::string(20000, 'g'), "gifts"}, 600);
            return Log::EndCapture().find("cannot save") != std::string::npos ? 0 : 1;
        },
        {.maxFileBytes = 1024});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(dir.File("notifications.json")), saved);
    auto next = Make();
    next->Init();
    ASSERT_EQ(next->Scheduled().size(), 1u);
    EXPECT_EQ(next->Scheduled()[0].title, "Hearts are full");
}

// A FIFO named like the file would block the game at start-up for ever: it is refused at once
// and never written over.
TEST_F(NotificationsTest, AFifoInTheFilesPlaceIsRefusedWithoutBlocking) {
    ASSERT_EQ(mkfifo(dir.File("notifications.json").c_str(), 0644), 0);
    auto notifications = Make();
    Log::BeginCapture();
    notifications->Init();
    // The file cannot be written, yet the reminder is kept in memory for this run, which is why
    // one is scheduled below.
    notifications->Schedule({1, "Hearts are full", "Come back", "hearts"}, 3600);
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    EXPECT_EQ(notifications->Scheduled().size(), 1u);
    std::error_code ec;
    // Replacing the file by a new one would have left a regular file here.
    EXPECT_EQ(std::filesystem::status(dir.File("notifications.json"), ec).type(),
              std::filesystem::file_type::fifo);
}

TEST_F(NotificationsTest, TextsRoundTripAndADamagedFileStartsEmpty) {
    // Quote, backslash, tab, line break and a control character all need escaping in JSON; written
    // raw they would break the text or be lost.
    std::vector<Notification> list = {{7, "\"quoted\" \\ slash", "tab\tnew\nline \x01", "c", 5}};
    std::vector<Notification> back;
    ASSERT_TRUE(FileNotifications::FromJson(FileNotifications::ToJson(list), back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].title, list[0].title);
    EXPECT_EQ(back[0].text, list[0].text);
    EXPECT_EQ(back[0].fireTime, 5);

    // In turn: no text, an unclosed array, a key without a value, an object where an array
    // belongs, text after the end, and a string that never closes.
    for (const char* damaged : {"", "[", "[{\"id\": }]", "{\"id\": 1}", "[{\"id\": 1}] x",
                                "[{\"title\": \"unterminated}]"}) {
        EXPECT_FALSE(FileNotifications::FromJson(damaged, back)) << damaged;
        // On the first round back still holds the entry parsed above, so a failed parse has to
        // clear the list and not just leave it alone.
        EXPECT_TRUE(back.empty());
    }
    // The stream is a temporary: it is closed at the end of this statement, so the text is on disk
    // before Init reads it.
    std::ofstream(dir.File("notifications.json")) << "[{\"id\": 1, \"title\": ";
    auto n = Make();
    Log::BeginCapture();
    n->Init();
    EXPECT_NE(Log::EndCapture().find("is damaged"), std::string::npos);
    EXPECT_TRUE(n->Scheduled().empty());
    n->Schedule({3, "t", "x", "c"}, 10);       // and it works from there
    EXPECT_EQ(Make()->Scheduled().size(), 0u); // not read before Init
    auto again = Make();
    again->Init();
    EXPECT_EQ(again->Scheduled().size(), 1u);
}

TEST(DeviceTest, DesktopServicesAnswerAsTheGameExpects) {
    Device::Reset();
    EXPECT_EQ(Device::App().Version(), TWINEXIT_VERSION);
    EXPECT_FALSE(Device::App().IsAppInstalled("com.maker.other"));
    EXPECT_TRUE(Device::Network().IsReachable());
    ConsentStatus answer = ConsentStatus::NotDetermined;
    // The answer comes before Request returns, so the local it writes to can be checked on the
    // next line.
    Device::Consent().Request([&](ConsentStatus s) { answer = s; });
    EXPECT_EQ(answer, ConsentStatus::Granted);
    EXPECT_EQ(Device::Consent().Status(), ConsentStatus::Granted);

    int lowMemoryCalls = 0;
    Device::App().lowMemory.Add([&] { ++lowMemoryCalls; });
    Device::App().lowMemory.Invoke();
    EXPECT_EQ(lowMemoryCalls, 1);
    EXPECT_FALSE(Device::App().QuitRequested());
    // Asking to quit only sets a flag to be polled; the run goes on.
    Device::App().RequestQuit();
    EXPECT_TRUE(Device::App().QuitRequested());

    // No controller here: vibrating is harmless, and clamped for a runaway value.
    DesktopVibrator vibrator;
    vibrator.Vibrate(30);
    EXPECT_EQ(vibrator.LastMilliseconds(), 30);
    // The last value reported is the clamped one, not the 600000 asked for.
    vibrator.Vibrate(600000);
    EXPECT_EQ(vibrator.LastMilliseconds(), DesktopVibrator::kLongest);
    Device::Vibration().Vibrate(20);

    // Set up before it is handed over: after the move the local pointer is empty and Device owns
    // the object.
    auto offline = std::make_unique<SettableNetworkStatus>();
    offline->SetReachable(false);
    Device::SetNetwork(std::move(offline));
    EXPECT_FALSE(Device::Network().IsReachable());
    // Drops the offline status and brings back the default, which is reachable.
    Device::Reset();
    EXPECT_TRUE(Device::Network().IsReachable());
}

TEST(DeviceTest, UseDesktopKeepsNotificationsInTheDataDirAndHeadlessNeverLaunches) {
    ScratchDir dir;
    // False selects the headless mode, in which opening a URL succeeds and is noted without
    // starting another program.
    Device::UseDesktop(dir.path, false);
    Device::Notifications().Init();
    Device::Notifications().Schedule({1, "t", "x", "c"}, 60);
    EXPECT_TRUE(std::filesystem::exists(dir.File("notifications.json")));
    EXPECT_TRUE(Device::Urls().Open(SafeUrl::AppSettings())); // logged, not launched
    // The list of opened URLs belongs to the desktop class, not to what Urls() returns, so the
    // cast also checks which opener was installed.
    auto* opener = dynamic_cast<DesktopUrlOpener*>(&Device::Urls());
    ASSERT_TRUE(opener);
    EXPECT_EQ(opener->Opened().size(), 1u);
    // Done while dir still exists, because the services were given its path.
    Device::Reset();
}

} // namespace
