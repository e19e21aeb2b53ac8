/*
 * Holds SafeUrl to its contract: the builders percent-encode their parts into a fixed page form,
 * and FromText takes text back when it has exactly that form. Good text must round-trip to an
 * equal SafeUrl, while bad text gives an empty result and one log line. The last test follows the
 * path into DesktopUrlOpener with a recording lambda as the launcher, so that a refused text can
 * be seen not to get there.
 */
#include "engine/device/SafeUrl.h"
#include "engine/core/Log.h"
#include "engine/device/detail/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The page prefix ends where the id value begins, so a test makes a text by appending an id.
const std::string kStore(SafeUrl::kStorePage);
const std::string kShare(SafeUrl::kShare);

TEST(SafeUrlTest, BuildersMakeTheFixedPagesWithEncodedParts) {
    EXPECT_EQ(SafeUrl::StorePage("com.maker.twin_exit2")->Text(), kStore + "com.maker.twin_exit2");
    EXPECT_EQ(SafeUrl::AppSettings().Text(), "app-settings:");
    auto share = SafeUrl::Share("https://twinexit.app/get?from=share", "Twin Exit",
                                "OMG \"real\" & <now>! Xin chào");
    ASSERT_TRUE(share);
    // A space becomes %20 and not +, and the à of "chào" becomes its two UTF-8 bytes, %C3%A0.
    EXPECT_EQ(share->Text(), kShare + "u=https%3A%2F%2Ftwinexit.app%2Fget%3Ffrom%3Dshare" +
                                 "&title=Twin%20Exit" +
                                 "&text=OMG%20%22real%22%20%26%20%3Cnow%3E%21%20Xin%20ch%C3%A0o");
    // What the builders make is accepted back as text, unchanged.
    for (const SafeUrl& url :
         {*SafeUrl::StorePage("com.maker.game"), *share, SafeUrl::AppSettings()})
        EXPECT_EQ(SafeUrl::FromText(url.Text()), url);
}

TEST(SafeUrlTest, EncodeAndDecodeAreStrictInverses) {
    std::string all;
    // The counter is an int because an unsigned char could not reach 256 to end the loop. Byte 0
    // is left out of this round trip.
    for (int c = 1; c < 256; ++c)
        all += char(c);
    std::string back;
    ASSERT_TRUE(SafeUrl::Decode(SafeUrl::Encode(all), back));
    EXPECT_EQ(back, all);
    // Decoding refuses what Encode would not write: raw characters, a + meant as a space, and a %
    // without two hex digits after it. "%41%" starts well and is refused for its end.
    for (const char* bad : {"a b", "%", "%4", "%zz", "a+b", "a&b", "\"", "%41%"})
        EXPECT_FALSE(SafeUrl::Decode(bad, back)) << bad;
}

// Texts that must never reach the platform's opener: they come from content, remote values
// and ads, any of which may be wrong or hostile.
TEST(SafeUrlTest, HostileTextsAreRefusedAndLogged) {
    // The entry with a zero byte passes its length, 9, since a string made from the bare literal
    // would stop after the 7 characters of com.a.b and become a valid id.
    const std::string hostile[] = {
        "",
        "http://play.google.com/store/apps/details?id=com.a.b", // not https
        "HTTPS://play.google.com/store/apps/details?id=com.a.b",
        "javascript:alert(1)",
        "JavaScript:alert(document.cookie)",
        "file:///etc/passwd",
        "market://details?id=com.a.b",
        "intent://scan/#Intent;scheme=zxing;end",
        "data:text/html,<script>alert(1)</script>",
        "https://evil.example/",
        "https://play.google.com.evil.example/store/apps/details?id=com.a.b",
        "app-settings:x",
        kStore,                                   // no id
        kStore + "com",                           // one name is not an app id
        kStore + "com.a.b&hl=en",                 // extra parameters
        kStore + "com.a.b\"; rm -rf ~",           // quote and shell
        kStore + "com.a.b'",                      // single quote
        kStore + "com.a. b",                      // space
        kStore + "com.a.b\nhttps://evil.example", // newline
        kStore + "com.a.b\r",
        kStore + "com.a.b;ls",
        kStore + "com.a.$(reboot)",
        kStore + "com.a.`id`",
        kStore + "com.a|b.c",
        kStore + "com.a.b&&touch.x",
        kStore + "com.a.b%0a",
        kStore + "com..b",
        kStore + "com.1a.b",
        kStore + "com.a.b" + std::string(200, 'x'),
        kStore + std::string("com.a.b\0x", 9),
        kShare + "u=javascript%3Aalert(1)&title=&text=",              // link is not https
        kShare + "u=https%3A%2F%2Fa.example&title=a b&text=",         // raw space
        kShare + "u=https%3A%2F%2Fa.example&title=&text=&x=1",        // extra part
        kShare + "text=&title=&u=https%3A%2F%2Fa.example",            // other order
        kShare + "u=https%3A%2F%2Fa.example%22%3B%20ls&title=&text=", // quote in the link
        kShare + "u=https%3a%2f%2fa.example&title=&text=",            // not as built (lower hex)
    };
    for (const std::string& text : hostile) {
        // A capture per text ties the log line to the text that caused it.
        Log::BeginCapture();
        EXPECT_FALSE(SafeUrl::FromText(text)) << text;
        std::string log = Log::EndCapture();
        EXPECT_NE(log.find("URL refused"), std::string::npos) << text;
        // The log line cannot be split into forged lines.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << text;
    }
}

TEST(SafeUrlTest, BuildersRefuseBadParts) {
    for (const char* id : {"", "com", "com.a.b;ls", "com.a b.c", "com.a.b\n", "../etc", "com.-a"})
        EXPECT_FALSE(SafeUrl::StorePage(id)) << id;
    // Encoding could hide a quote, backslash or backtick, yet a link that holds one is refused and
    // not encoded.
    for (const char* link : {"http://a.example", "javascript:alert(1)", "https://", "https://a b",
                             "https://a.example/\"x", "https://a.example/\\x", "https://$(id)",
                             "https://a.example/`id`", "ftp://a.example"})
        EXPECT_FALSE(SafeUrl::Share(link, "t", "d")) << link;
    // The link is good here, so that the refusal falls on the 600-character title.
    EXPECT_FALSE(SafeUrl::Share("https://a.example", std::string(600, 'x'), ""));
}

TEST(SafeUrlTest, TheOpenerOpensOnlySafeUrlsAndNeverAnythingElse) {
    // Declared before the opener, whose lambda keeps a reference to it.
    std::vector<std::string> launched;
    DesktopUrlOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    EXPECT_TRUE(opener.OpenText(kStore + "com.maker.game"));
    Log::BeginCapture();
    EXPECT_FALSE(opener.OpenText("javascript:alert(1)"));
    EXPECT_FALSE(opener.OpenText(kStore + "com.a.b\"; rm -rf ~"));
    Log::EndCapture();
    // Comparing the whole list shows both that the good URL went out unchanged and that neither
    // refused text reached the launcher.
    EXPECT_EQ(launched, std::vector<std::string>{kStore + "com.maker.game"});

    // A launcher that fails reports false; with launching off, nothing is launched at all.
    DesktopUrlOpener failing([](const std::string&) { return false; });
    Log::BeginCapture();
    EXPECT_FALSE(failing.Open(SafeUrl::AppSettings()));
    Log::EndCapture();
    opener.SetLaunching(false);
    // With launching off, Open still reports true and records the URL in Opened(), while the
    // launcher's list stays at its one earlier entry.
    EXPECT_TRUE(opener.Open(SafeUrl::AppSettings()));
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(opener.Opened().back(), "app-settings:");
}

} // namespace
