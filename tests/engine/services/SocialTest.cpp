/*
 * Checks the local social client, and separately that Services::UseDesktop connects the files and
 * the ad settings. In the social tests the URL opener records addresses instead of launching a
 * browser, and frames are run until a request's callback has filled an optional. Sharing and app
 * requests are refused until a log in succeeds, so the order of calls in a test matters.
 */
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/detail/DesktopUrlOpener.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/detail/LocalSocial.h"

#include "ServicesTestSupport.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class SocialTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> launched;
    LocalSocial social;

    void SetUp() override {
        // Only the launch step is replaced, so the desktop opener's own code still runs. The
        // function captures this, so TearDown resets Device before the fixture is destroyed.
        Device::SetUrls(std::make_unique<DesktopUrlOpener>([this](const std::string& url) {
            launched.push_back(url);
            return true;
        }));
    }
    void TearDown() override { Device::Reset(); }

    template <typename R> R Wait(std::optional<R>& result) {
        // Gives up after 30 frames; the expectation then fails and the caller gets a
        // default-constructed result to go on with.
        for (int i = 0; i < 30 && !result; ++i)
            Frame();
        EXPECT_TRUE(result);
        return result.value_or(R{});
    }
    SocialResult Share(const ShareContent& content) {
        std::optional<SocialResult> result;
        social.ShareLink(content, [&](const SocialResult& r) { result = r; });
        return Wait(result);
    }
    LoginResult LogIn() {
        std::optional<LoginResult> result;
        social.LogIn({"public_profile", "email"}, [&](const LoginResult& r) { result = r; });
        return Wait(result);
    }
};

TEST_F(SocialTest, SharingOpensTheSharePageOnceLoggedIn) {
    ShareContent content{"https://twinexit.app/get", "Twin Exit",
                         "OMG This game is real now! Download now: https://twinexit.app/get"};
    SocialResult early = Share(content);
    EXPECT_FALSE(early.ok);
    EXPECT_EQ(early.error, "Not logged in");
    EXPECT_TRUE(launched.empty());

    LoginResult login = LogIn();
    EXPECT_TRUE(login.loggedIn);
    EXPECT_THAT(login.permissions, ::testing::ElementsAre("public_profile", "email"));
    EXPECT_TRUE(social.IsLoggedIn());

    SocialResult shared = Share(content);
    EXPECT_TRUE(shared.ok);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0],
              SafeUrl::Share(content.link, content.title, content.description)->Text());

    // A link that is not a plain https address is never opened.
    Log::BeginCapture();
    // The player is still logged in, so the refusal comes from the link; the count staying at 1
    // shows nothing more was opened.
    SocialResult refused = Share({"javascript:alert(1)", "t", "d"});
    Log::EndCapture();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(SocialTest, ACancelledOrFailedLogInLeavesThePlayerLoggedOut) {
    for (auto answer : {LocalSocial::LoginAnswer::Cancel, LocalSocial::LoginAnswer::Fail}) {
        social.SetLoginAnswer(answer);
        LoginResult r = LogIn();
        EXPECT_FALSE(r.loggedIn);
        // Both answers leave loggedIn false; only this flag tells a player who backed out from an
        // error.
        EXPECT_EQ(r.cancelled, answer == LocalSocial::LoginAnswer::Cancel);
        EXPECT_FALSE(social.IsLoggedIn());
    }
}

TEST_F(SocialTest, AppRequestsNeedALogInAndInitialisationIsReportedOffTheMainThread) {
    std::optional<SocialResult> request;
    social.AppRequest({"This game is real!!", "Twin Exit"},
                      [&](const SocialResult& r) { request = r; });
    EXPECT_FALSE(Wait(request).ok);
    LogIn();
    // Without the reset Wait would return the first, refused answer at once.
    request.reset();
    social.AppRequest({"This game is real!!", "Twin Exit"},
                      [&](const SocialResult& r) { request = r; });
    EXPECT_TRUE(Wait(request).ok);

    std::atomic<bool> onMain{true};
    std::optional<bool> initialised;
    social.Initialize([&] {
        onMain = MainThread::IsMainThread();
        initialised = true;
    });
    Wait(initialised);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_FALSE(onMain);
}

TEST(ServicesTest, UseDesktopWiresTheFilesAndTheAdMode) {
    ManualClock clock;
    Engine engine(&clock);
    services_test::ScratchDir data, content;
    services_test::WriteAll(content.File("remote_config.json"), R"({"MoreHeart": 3})");
    services_test::WriteAll(data.File("remote_config.json"), R"({"MoreHeart": 4})");
    services_test::WriteAll(data.File("given.json"), R"({"MoreHeart": 6})");

    // The content file's 3 must not win. The data directory's remote_config.json gives 4 when no
    // file is named, and a named file, given.json, takes its place and gives 6.
    struct Case {
        std::string remoteConfig;
        const char* moreHeart;
    } cases[] = {{"", "4"}, {data.File("given.json"), "6"}};
    for (const Case& c : cases) {
        Services::UseDesktop({data.path, content.path, c.remoteConfig, "nofill", true});
        Services::Analytics().LogEvent("Spin_Open");
        EXPECT_NE(services_test::ReadAll(data.File("events.log")).find("Spin_Open"),
                  std::string::npos);
        bool done = false;
        Services::RemoteConfig().Fetch(0, [&](FetchStatus) { done = true; });
        // At most 60 ticks of 1/60 second, one second of engine time; the clock is manual, so the
        // test has to advance it before each tick.
        for (int i = 0; i < 60 && !done; ++i) {
            clock.Advance(1.0 / 60);
            engine.Tick();
        }
        Services::RemoteConfig().Activate();
        EXPECT_EQ(Services::RemoteConfig().GetValue("MoreHeart"), c.moreHeart);
        auto* ads = dynamic_cast<SimulatedAdNetwork*>(&Services::Ads());
        ASSERT_TRUE(ads);
        // The nofill mode arrives as a fill rate of 0, and the last argument as autoClose.
        EXPECT_EQ(ads->Settings().fillRate, 0);
        EXPECT_TRUE(ads->Settings().autoClose);
    }
    // Reset while the scratch directories and the engine, locals of this test, still exist.
    Services::Reset();
}

} // namespace
