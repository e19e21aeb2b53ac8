/*
 * Checks text lookup, language switching and the fallbacks for missing or broken language files.
 * Most tests run on a small scratch content folder that SetUp writes; the last one reads the
 * shipped content instead. Localization, UiHooks, the content root and the mode names are shared
 * static state, so each setup ends in a Reset that makes the next lookup load afresh, and the
 * state is put back afterwards. The same path is used by the mode names, which Controller
 * refreshes when the language changes.
 */
#include "game/localization/Localization.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/flow/Controller.h"
#include "game/ui/UiHooks.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <string>

using namespace game;
using engine::Prefs;

namespace {

// A content folder of its own: two languages, one of them without a vocabulary file.
class LocalizationTest : public testing_support::EngineFixture {
protected:
    testing_support::ScratchDir dir{"localization"};

    void SetUp() override {
        Prefs::SetStore(nullptr);
        std::filesystem::create_directories(dir.File("localization"));
        Write("LocalizationConfig.json", R"({"languages": [
            {"Language": "en", "DisplayName": "English", "DefaultFontName": "Default"},
            {"Language": "vi", "DisplayName": "Vietnamese", "DefaultFontName": "Bold"},
            {"Language": "kr", "DisplayName": "Korean"}]})");
        // Mode 3 is the only mode with an entry, which the mode name test relies on: the others
        // must keep their built-in names. The entry without an ID must not keep the rest from
        // loading.
        Write("Vocabularies_en.json", R"({"language": "en", "entries": [
            {"ID": "/Common/LevelText", "Content": "LEVEL"},
            {"ID": "/Common/Mode3", "Content": "BLOCK MODE"},
            {"ID": "/Common/Two", "Content": "first|second", "FontName": "Bold"},
            {"Content": "no id"}]})");
        Write("Vocabularies_vi.json", R"({"entries": [
            {"ID": "/Common/LevelText", "Content": "MAN"},
            {"ID": "/Common/Mode3", "Content": "CHE DO KHOI"}]})");
        // Root and resets come after the files are written, so the first lookup in a test loads
        // this folder and not what an earlier test left behind.
        engine::Resources::SetRoot(dir.path);
        Localization::Reset();
        UiHooks::Reset();
    }
    void TearDown() override {
        Localization::Reset();
        UiHooks::Reset();
        // The root is static, so without this the next test would look for its content in the
        // scratch folder.
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        Prefs::SetStore(nullptr);
    }
    void Write(const std::string& name, const std::string& text) {
        testing_support::WriteAll(dir.File("localization/" + name), text);
    }
};

TEST_F(LocalizationTest, LookupsIgnoreOuterSlashesBreakLinesAndFallBackToTheDefault) {
    Localization& l = Localization::Instance();
    EXPECT_EQ(Localization::Get("/Common/LevelText"), "LEVEL");
    // Ids may come with or without the outer slashes, so one put together from a prefix and a
    // number finds the same entry as a full path.
    EXPECT_EQ(Localization::Get("Common/Mode" + std::to_string(3)), "BLOCK MODE");
    EXPECT_EQ(Localization::Get("Common/LevelText/"), "LEVEL");
    // The "|" in the stored text comes back as a line break. No label is passed, so the font is
    // only reported in the entry.
    RuntimeVocabularyEntry two = l.GetEntry(nullptr, "/Common/Two");
    EXPECT_EQ(two.Content, "first\nsecond");
    EXPECT_EQ(two.FontName, "Bold");
    // Missing: the caller's default, empty unless given.
    EXPECT_EQ(Localization::Get("/Common/Nothing"), "");
    EXPECT_EQ(Localization::Get("/Common/Nothing", "fallback"), "fallback");
    EXPECT_EQ(UiHooks::Localize("/Common/LevelText"), "LEVEL");
    EXPECT_EQ(l.CurrentLanguage(), "en");
}

TEST_F(LocalizationTest, AGivenTextTakesTheLanguagesDefaultFont) {
    auto* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    // This name belongs to no language in the settings, so "Bold" below can come only from the
    // lookup. The entry itself names no font; "Bold" is the DefaultFontName of "vi".
    text->font = "Other";
    Localization::Instance().SwitchLanguage("vi");
    Localization::Instance().GetEntry(text, "/Common/LevelText");
    EXPECT_EQ(text->font, "Bold");
}

TEST_F(LocalizationTest, SwitchingTellsSubscribersAndAMissingVocabularyLeavesDefaults) {
    Localization& l = Localization::Instance();
    int told = 0;
    int token = l.AddOnSwitchLanguageDelegate([&] { ++told; });
    l.SwitchLanguage("vi");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Localization::Get("/Common/LevelText"), "MAN");

    // Korean has no vocabulary file: it stays current, lookups give the defaults.
    l.SwitchLanguage("kr");
    EXPECT_EQ(told, 2);
    EXPECT_EQ(l.CurrentLanguage(), "kr");
    EXPECT_EQ(Localization::Get("/Common/LevelText", "LEVEL"), "LEVEL");

    // The token given out on adding is what takes the delegate off again. The lambda refers to the
    // local counter, so it must go before the test returns.
    l.RemoveOnSwitchLanguageDelegate(token);
    l.SwitchLanguage("en");
    EXPECT_EQ(told, 2);
}

TEST_F(LocalizationTest, TheStoredLanguageIsTheOneInUseFromTheFirstLookup) {
    // Stored before anything is looked up, because the language is chosen when Localization first
    // loads.
    Prefs::SetString("Language", "vi");
    EXPECT_EQ(Localization::Get("/Common/LevelText"), "MAN");
    // Drops the loaded language, so that the next lookup reads the stored value again.
    Localization::Reset();
    // A stored language the settings do not offer: the first one offered.
    Prefs::SetString("Language", "xx");
    EXPECT_EQ(Localization::Get("/Common/LevelText"), "LEVEL");
}

TEST_F(LocalizationTest, NoLanguagesAtAllGiveTheDefaultsAndABrokenFileNoTexts) {
    // A lone brace is not valid JSON, so no language can be read: the current one is empty and
    // lookups give the caller's default.
    Write("LocalizationConfig.json", "{");
    Localization::Reset();
    EXPECT_EQ(Localization::Get("/Common/LevelText", "LEVEL"), "LEVEL");
    EXPECT_TRUE(Localization::Instance().CurrentLanguage().empty());

    // The settings are readable again, but the vocabulary holds a string where a list belongs, so
    // its texts are missing and the lookup gives an empty string.
    Write("LocalizationConfig.json", R"({"languages": [{"Language": "en"}]})");
    Write("Vocabularies_en.json", R"({"entries": "not a list"})");
    Localization::Reset();
    EXPECT_EQ(Localization::Get("/Common/LevelText"), "");
}

TEST_F(LocalizationTest, ModeNamesFollowTheLanguageAndKeepTheirNamesWithoutAnEntry) {
    // The names are static and the language change overwrites them. The copy goes back at the end,
    // since the shipped vocabulary test below compares against the built-in names.
    auto saved = Controller::MODE_NAMES;
    auto* director = engine::GameObject::Create("Controller")->AddComponent<Controller>();
    director->OnLanguageChanged();
    EXPECT_EQ(Controller::MODE_NAMES[3], "BLOCK MODE");
    EXPECT_EQ(Controller::MODE_NAMES[1], "TREASURE MODE"); // no entry: built-in name
    Frames(2); // start-up subscribes the director to language changes
    Localization::Instance().SwitchLanguage("vi");
    EXPECT_EQ(Controller::MODE_NAMES[3], "CHE DO KHOI");
    Controller::MODE_NAMES = saved;
}

// The shipped English vocabulary has a text for every id the game looks up, and a mode name
// for every mode.
TEST(ShippedVocabularyTest, EveryIdTheGameLooksUpHasAnEnglishText) {
    engine::Prefs::SetStore(nullptr);
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    Localization::Reset();
    const char* ids[] = {"/Common/LevelText",
                         "/Common/MessageText",
                         "/Common/ComingSoonText",
                         "/Message/ComingSoonText",
                         "/Common/RandomLevelText2",
                         "/Common/AvailableNextUpdateText",
                         "/Common/ThisModeWillBeUnlockAtText",
                         "/Common/PlayNormalModeText",
                         "/Rate/ThankForReviewText"};
    for (const char* id : ids)
        EXPECT_FALSE(Localization::Get(id).empty()) << id;
    // The English text must equal the built-in name letter for letter, so renaming a mode means
    // changing both places.
    for (int mode = 0; mode < kGameModeCount; ++mode)
        EXPECT_EQ(Localization::Get("Common/Mode" + std::to_string(mode)),
                  Controller::MODE_NAMES[size_t(mode)])
            << mode;
    Localization::Reset();
}

} // namespace
