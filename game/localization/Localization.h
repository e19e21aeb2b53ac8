#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Text;
}

namespace game {

// What a lookup gives: the text (with "|" already turned into line breaks) and the font it
// needs, empty for the language's default font.
struct RuntimeVocabularyEntry {
    std::string ID;
    std::string Content;
    std::string FontName;
};

// One language the player may pick, from the configuration "localization/LocalizationConfig".
struct LanguageInfo {
    std::string Language;
    std::string DisplayName;
    std::string DefaultFontName;
};

// Every player-facing text by vocabulary id ("/Common/LevelText"), from one vocabulary per
// language ("localization/Vocabularies_" + code). Created on first use; the first one made is
// kept for the whole run.
class Localization {
public:
    using Vocabulary = std::unordered_map<std::string, RuntimeVocabularyEntry>;

    static Localization& Instance();
    // Forgets the instance (tests, or a change of content root).
    static void Reset();

    // The lookup of all game code. Slashes at either end of the id do not matter; an id the
    // vocabulary lacks gives `defaultText`. A given text takes the language's default font.
    RuntimeVocabularyEntry GetEntry(engine::Text* text, std::string_view id,
                                    std::string_view defaultText = "");
    RuntimeVocabularyEntry GetEntry2(engine::Text* text, std::string_view id,
                                     std::string_view defaultText = "") {
        return GetEntry(text, id, defaultText);
    }
    // The content of GetEntry(nullptr, id, defaultText).
    static std::string Get(std::string_view id, std::string_view defaultText = "");

    void SwitchLanguage(const std::string& language);
    const std::string& CurrentLanguage() const { return currentLanguage; }
    const std::string& CurrentDefaultFont() const { return currentDefaultFont; }
    // A font by name; empty for an empty name.
    std::string GetFont(const std::string& fontName) const;
    const std::vector<LanguageInfo>& Languages() const { return languages; }

    // Reads one vocabulary file's text into `out` by language (rows may name their own);
    // `language` is the file's when it names none. False, logged, when it holds no entries.
    static bool ReadVocabulary(std::string_view text, const std::string& path,
                               const std::string& language,
                               std::unordered_map<std::string, Vocabulary>& out);

    // Returns a token for RemoveOnSwitchLanguageDelegate.
    int AddOnSwitchLanguageDelegate(std::function<void()> callback);
    void RemoveOnSwitchLanguageDelegate(int token);

private:
    Localization();
    void LoadConfig();
    // The vocabulary of a language, loaded on first ask; none when it has no file.
    const Vocabulary* GetByLanguage(const std::string& language);
    void AddEntries(const std::string& language);

    std::vector<LanguageInfo> languages;
    std::unordered_map<std::string, std::string> defaultFonts;
    std::unordered_map<std::string, Vocabulary> vocabularies;
    std::vector<std::string> triedLanguages;
    std::string currentLanguage;
    std::string currentDefaultFont;
    const Vocabulary* currentVocabulary = nullptr;
    struct Subscriber {
        int token;
        std::function<void()> call;
    };
    std::vector<Subscriber> subscribers;
    int lastToken = 0;
};

} // namespace game
