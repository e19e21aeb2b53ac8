/*
 * Exercises the local analytics and remote config clients against files in a scratch directory.
 * Events are logged and events.log is read back as text, so the line format itself is checked.
 * Remote config reads two JSON files; a fetched value shows only after Activate, and the override
 * file wins over the content file. Answers to fetches and dependency checks come on a thread other
 * than the main one, so the tests run frames while they wait.
 */
#include "engine/core/Log.h"
#include "engine/services/detail/LocalAnalytics.h"
#include "engine/services/detail/LocalRemoteConfig.h"

#include "ServicesTestSupport.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <regex>
#include <sys/stat.h>

using namespace engine;
using services_test::ReadAll;
using services_test::WriteAll;
using ::testing::ElementsAre;

namespace {

// getline drops the newline and yields no extra empty entry after a final one, so "a\nb\n" gives
// two entries and the size equals the number of lines written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsTest : public testing_support::EngineFixture {
protected:
    services_test::ScratchDir dir;
};

TEST_F(AnalyticsTest, EveryEventIsOneLineOfTheEventsLogWithItsTime) {
    LocalAnalytics analytics(dir.File("events.log"));
    analytics.LogEvent("LEVEL_0_001");
    analytics.LogEvent("SHOP_BUY_HERO_7", {{"coins", "500"}, {"from", "shop \"main\""}});
    analytics.LogEvent("DIE_003_Spike\nTrap"); // a name cannot add a line of its own
    // The client is still alive here, so an event has to be in the file by the time LogEvent
    // returns, not only when the client is destroyed.
    auto lines = Lines(ReadAll(dir.File("events.log")));
    ASSERT_EQ(lines.size(), 3u);
    // The stamp is 24 characters, as in 2024-05-06T12:53:20.123Z, and a tab follows, so the event
    // name starts at offset 25, which the substr calls below rely on.
    std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\t.*)");
    for (const auto& line : lines)
        EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    EXPECT_EQ(lines[0].substr(25), "LEVEL_0_001");
    EXPECT_EQ(lines[1].substr(25),
              "SHOP_BUY_HERO_7\t{\"coins\":\"500\",\"from\":\"shop \\\"main\\\"\"}");
    EXPECT_EQ(lines[2].substr(25), "DIE_003_Spike_Trap");

    // Appended across runs; nothing is written while collection is off.
    LocalAnalytics next(dir.File("events.log"));
    next.SetCollectionEnabled(false);
    next.LogEvent("HIDDEN");
    next.SetCollectionEnabled(true);
    next.LogEvent("Spin_Open");
    lines = Lines(ReadAll(dir.File("events.log")));
    // Three lines from the first client and Spin_Open make four. Five would mean HIDDEN was
    // written, and one that the second client had emptied the file on opening it.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].substr(25), "Spin_Open");
}

// Every time reads as the same well-formed UTC text, also before 1970 (negative milliseconds)
// and after 2262 (beyond 64-bit nanoseconds).
TEST_F(AnalyticsTest, LineTimesAreWellFormedForAnyDate) {
    struct Case {
        std::int64_t millis;
        const char* text;
    };
    // -1 must round down to second -1 with 999 milliseconds left over; division that truncates
    // towards zero would give second 0 and a remainder of -1. The -86400500 case does the same
    // across a day boundary.
    for (const Case& c : std::vector<Case>{
             {0, "1970-01-01T00:00:00.000Z"},
             {1715000000123, "2024-05-06T12:53:20.123Z"},
             {-1, "1969-12-31T23:59:59.999Z"},
             {-86400000 - 500, "1969-12-30T23:59:59.500Z"},
             {10000000000007LL, "2286-11-20T17:46:40.007Z"},
         })
        EXPECT_EQ(LocalAnalytics::FormatUtc(c.millis), c.text) << c.millis;

    LocalAnalytics analytics(dir.File("events.log"));
    analytics.SetClockForTests([] { return std::int64_t(-1500); });
    analytics.LogEvent("Old");
    EXPECT_EQ(ReadAll(dir.File("events.log")), "1969-12-31T23:59:58.500Z\tOld\n");
}

// A FIFO named like the events log would block every event: refused at once, said once.
TEST_F(AnalyticsTest, AFifoInTheLogsPlaceIsRefusedOnceWithoutBlocking) {
    // Opening a FIFO for writing normally waits for a reader and there is none here, so without
    // the refusal this test would hang rather than fail.
    ASSERT_EQ(mkfifo(dir.File("events.log").c_str(), 0644), 0);
    LocalAnalytics analytics(dir.File("events.log"));
    Log::BeginCapture();
    analytics.LogEvent("First");
    analytics.LogEvent("Second");
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot append"), log.rfind("cannot append")) << log;
    // Events that could not be written still count.
    EXPECT_EQ(analytics.EventCount(), 2);
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersFromTheClientsThread) {
    struct Case {
        DependencyStatus status;
    } cases[] = {{DependencyStatus::Available}, {DependencyStatus::UnavailableOther}};
    for (const Case& c : cases) {
        LocalAnalytics analytics({}, c.status);
        // Starts as true so that only the callback, running on another thread, can make the last
        // check pass.
        std::atomic<bool> onMain{true};
        std::optional<DependencyStatus> answer;
        analytics.CheckDependencies([&](DependencyStatus s) {
            onMain = MainThread::IsMainThread();
            answer = s;
        });
        EXPECT_FALSE(answer);
        Seconds(0.2);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.status);
        EXPECT_FALSE(onMain);
    }
}

class RemoteConfigTest : public testing_support::EngineFixture {
protected:
    services_test::ScratchDir dir;
    std::string content = dir.File("content.json");
    std::string override = dir.File("override.json");

    void SetUp() override {
        // The keys cover numbers, strings, an object, a boolean and null, to check how each turns
        // into text. MoreHeart is in both files, which shows where a value came from.
        WriteAll(content, R"({"MoreHeart": 3, "SkinRescueSkip": "Lose it", "MoveCam": "0",
                              "AdConfig": {"AdSetting_play": "3,2,2,2,2"}, "Flag": true,
                              "Rate": 0.5, "Empty": null})");
        WriteAll(override, R"({"MoreHeart": "5", "LevelABTest": 1})");
    }

    // Fetches, waits for the answer and activates, as the game's sequence does.
    FetchStatus FetchAndActivate(LocalRemoteConfig& config, double cache = 0) {
        std::optional<FetchStatus> result;
        std::atomic<bool> onMain{true};
        config.Fetch(cache, [&](FetchStatus s) {
            onMain = MainThread::IsMainThread();
            result = s;
        });
        for (int i = 0; i < 60 && !result; ++i)
            Frame();
        EXPECT_TRUE(result);
        EXPECT_FALSE(onMain);
        // Activated after a failure too, so callers can show that a failed fetch leaves the values
        // in use alone.
        config.Activate();
        return result.value_or(FetchStatus::Pending);
    }
};

TEST_F(RemoteConfigTest, ValuesComeFromTheContentFileWithTheOverridesOnTop) {
    LocalRemoteConfig config({content, override});
    config.SetDefaults({{"MoreHeart", "1"}, {"TimeBetweenPopup", "90"}});
    EXPECT_EQ(config.GetValue("MoreHeart"), "1"); // defaults until a fetch is activated
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);

    std::optional<FetchStatus> result;
    config.Fetch(0, [&](FetchStatus s) { result = s; });
    Seconds(0.5);
    ASSERT_EQ(result, FetchStatus::Success);
    EXPECT_EQ(config.GetValue("MoreHeart"), "1"); // fetched, not yet active
    config.Activate();

    // AdConfig comes back as compact JSON without the space the file has, and both null and an
    // unknown key read as empty text.
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"MoreHeart", "5"}, // overridden
        {"LevelABTest", "1"}, {"SkinRescueSkip", "Lose it"},
        {"MoveCam", "0"},     {"AdConfig", R"({"AdSetting_play":"3,2,2,2,2"})"},
        {"Flag", "true"},     {"Rate", "0.5"},
        {"Empty", ""},        {"TimeBetweenPopup", "90"}, // not sent: the default
        {"Unknown", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config.GetValue(c.key), c.text) << c.key;
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
}

TEST_F(RemoteConfigTest, AMalformedFileIsLoggedAndTheValuesInUseStay) {
    LocalRemoteConfig config({content, override});
    config.SetDefaults({{"MoreHeart", "1"}});
    WriteAll(override, R"({"MoreHeart": "5",)");
    Log::BeginCapture();
    EXPECT_EQ(FetchAndActivate(config), FetchStatus::Failure);
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("override.json: malformed JSON"), std::string::npos) << log;
    // Still the default and not the 3 of the intact content file: one bad file rejects the whole
    // fetch.
    EXPECT_EQ(config.GetValue("MoreHeart"), "1");

    // Mended: the next fetch applies; broken again: the last good values stay.
    WriteAll(override, R"({"MoreHeart": "5"})");
    EXPECT_EQ(FetchAndActivate(config), FetchStatus::Success);
    EXPECT_EQ(config.GetValue("MoreHeart"), "5");
    // The first two are valid JSON but not objects, the third is an empty file and the last a
    // syntax error; each is refused alike.
    for (const char* broken : {"[1, 2]", "\"text\"", "", "{\"a\": }"}) {
        WriteAll(override, broken);
        Log::BeginCapture();
        EXPECT_EQ(FetchAndActivate(config), FetchStatus::Failure) << broken;
        Log::EndCapture();
        EXPECT_EQ(config.GetValue("MoreHeart"), "5") << broken;
    }
}

TEST_F(RemoteConfigTest, TheOverrideIsOptionalUnlessNamedOnTheCommandLine) {
    LocalRemoteConfig optional({content, dir.File("absent.json")});
    EXPECT_EQ(FetchAndActivate(optional), FetchStatus::Success);
    EXPECT_EQ(optional.GetValue("MoreHeart"), "3");

    // The third field makes the override required, so the same absent file that was ignored above
    // now fails the fetch.
    LocalRemoteConfig required({content, dir.File("absent.json"), true});
    Log::BeginCapture();
    EXPECT_EQ(FetchAndActivate(required), FetchStatus::Failure);
    EXPECT_NE(Log::EndCapture().find("absent.json not found"), std::string::npos);

    LocalRemoteConfig noContent({dir.File("none.json"), {}});
    Log::BeginCapture();
    EXPECT_EQ(FetchAndActivate(noContent), FetchStatus::Failure);
    Log::EndCapture();
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheLifetimeReadsNothingNew) {
    LocalRemoteConfig config({content, override});
    EXPECT_EQ(FetchAndActivate(config, 0), FetchStatus::Success);
    WriteAll(override, R"({"MoreHeart": "9"})");
    // A fetch answered from the cache reports Success too, so only the value tells it from a real
    // read.
    EXPECT_EQ(FetchAndActivate(config, 3600), FetchStatus::Success);
    EXPECT_EQ(config.GetValue("MoreHeart"), "5");                 // cached
    EXPECT_EQ(FetchAndActivate(config, 0), FetchStatus::Success); // lifetime 0: always fresh
    EXPECT_EQ(config.GetValue("MoreHeart"), "9");
}

} // namespace
