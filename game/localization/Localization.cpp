/*
 * Looks up player-facing texts by id in the current language, loading each vocabulary file when
 * its language is first asked for. The constructor reads the list of languages and warms up the
 * stored one, but selects none; the first GetEntry does that through SwitchLanguage, unless a
 * caller has switched already. SwitchLanguage sets the language, vocabulary and default font
 * together, then tells the subscribers. Missing files and ids don't stop a lookup: it falls back
 * to the caller's default text.
 */
#include "game/localization/Localization.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"

#include <algorithm>

using engine::Log;

namespace game {

namespace {
constexpr const char* kConfigPath = "localization/LocalizationConfig.json";

std::string VocabularyPath(const std::string& language) {
    return "localization/Vocabularies_" + language + ".json";
}

// Gives stored keys and looked-up ids one form: "/Common/LevelText/" becomes "Common/LevelText",
// with inner slashes kept. The result views the caller's characters, so it must not outlive them.
std::string_view TrimSlashes(std::string_view id) {
    while (!id.empty() && id.front() == '/')
        id.remove_prefix(1);
    while (!id.empty() && id.back() == '/')
        id.remove_suffix(1);
    return id;
}

std::string TextField(const engine::json::Reader& row, const char* key) {
    return row.String(key, "");
}

std::unique_ptr<Localization>& Slot() {
    static std::unique_ptr<Localization> instance;
    return instance;
}
} // namespace

Localization& Localization::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new Localization());
    return *slot;
}

// References from Instance() dangle after this, and subscribers are dropped with the object.
// Tokens start again from 1, so one from before must not be used on the new instance.
void Localization::Reset() {
    Slot().reset();
}

Localization::Localization() {
    LoadConfig();
    // The stored language's vocabulary first: most lookups are in it.
    GetByLanguage(PrefInfo::kLanguage.Get());
}

void Localization::LoadConfig() {
    std::string text;
    // Each early return leaves the language list empty, and GetEntry then answers with default
    // texts.
    if (!engine::Resources::ReadText(kConfigPath, text)) return;
    engine::json::Document doc;
    if (!doc.Parse(text, kConfigPath)) return;
    engine::json::Reader config = doc.Root();
    if (!config.IsObject()) {
        Log::Error(kConfigPath, ": not a JSON object; no languages");
        return;
    }
    engine::json::Reader list = config["languages"];
    if (!list.IsArray()) {
        list.Error("no \"languages\" list");
        return;
    }
    for (int i = 0; i < list.Size(); ++i) {
        engine::json::Reader row = list.At(i);
        if (!row.IsObject()) continue;
        LanguageInfo info{TextField(row, "Language"), TextField(row, "DisplayName"),
                          TextField(row, "DefaultFontName")};
        if (info.Language.empty()) {
            row.Error("a language without a code is left out");
            continue;
        }
        // Has to come before the move below, which empties `info`. If a code is listed twice, the
        // later font wins.
        if (!info.DefaultFontName.empty()) defaultFonts[info.Language] = info.DefaultFontName;
        languages.push_back(std::move(info));
    }
}

void Localization::AddEntries(const std::string& language) {
    if (std::find(triedLanguages.begin(), triedLanguages.end(), language) != triedLanguages.end())
        return;
    // Noted before reading, so a missing or broken file is tried once and not again at each
    // lookup.
    triedLanguages.push_back(language);
    std::string path = VocabularyPath(language);
    std::string text;
    if (!engine::Resources::ReadText(path, text)) return;
    ReadVocabulary(text, path, language, vocabularies);
}

bool Localization::ReadVocabulary(std::string_view text, const std::string& path,
                                  const std::string& language,
                                  std::unordered_map<std::string, Vocabulary>& out) {
    engine::json::Document doc;
    if (!doc.Parse(text, path)) return false;
    engine::json::Reader file = doc.Root();
    if (!file.IsObject()) {
        Log::Error(path, ": not a JSON object; no texts for ", language);
        return false;
    }
    // A row's own language comes first, then the file's, then the one passed in. A file asked for
    // as "en" that declares "fr" therefore fills "fr", and "en" gets only the rows that name it.
    std::string fileLanguage = TextField(file, "language");
    if (fileLanguage.empty()) fileLanguage = language;
    engine::json::Reader rows = file["entries"];
    if (!rows.IsArray()) {
        rows.Error("no \"entries\" list");
        return false;
    }
    for (int i = 0; i < rows.Size(); ++i) {
        engine::json::Reader row = rows.At(i);
        std::string id = TextField(row, "ID");
        if (id.empty()) {
            row.Warning("an entry without an ID is left out");
            continue;
        }
        std::string rowLanguage = TextField(row, "Language");
        if (rowLanguage.empty()) rowLanguage = fileLanguage;
        std::string key(TrimSlashes(id));
        // Ids that differ only in outer slashes share a key, and the last row read replaces
        // earlier ones. The entry keeps its id as written.
        out[rowLanguage][key] =
            RuntimeVocabularyEntry{id, TextField(row, "Content"), TextField(row, "FontName")};
    }
    return true;
}

const Localization::Vocabulary* Localization::GetByLanguage(const std::string& language) {
    AddEntries(language);
    auto it = vocabularies.find(language);
    // The pointer stays good while other languages load, because an unordered_map doesn't move its
    // elements when it grows. currentVocabulary relies on this.
    return it == vocabularies.end() ? nullptr : &it->second;
}

void Localization::SwitchLanguage(const std::string& language) {
    Log::Debug("SWICH ", language);
    // Set even when no vocabulary is found; lookups then give default texts. The stored preference
    // is not written here.
    currentLanguage = language;
    currentVocabulary = GetByLanguage(language);
    if (!currentVocabulary) Log::Error("Can not find language [", language, "]");
    auto font = defaultFonts.find(language);
    currentDefaultFont = font == defaultFonts.end() ? std::string() : font->second;
    if (currentDefaultFont.empty())
        Log::Error("Can not find font for language [", language, "], use the default font");
    // A subscriber may subscribe or leave while being told.
    std::vector<Subscriber> told = subscribers;
    for (const Subscriber& s : told)
        if (s.call) s.call();
}

RuntimeVocabularyEntry Localization::GetEntry(engine::Text* text, std::string_view id,
                                              std::string_view defaultText) {
    if (currentLanguage.empty()) {
        if (languages.empty()) {
            // Stays without a language: the next lookup reports it again rather than guessing.
            Log::Error("Language settings are empty!");
            return RuntimeVocabularyEntry{"", std::string(defaultText), ""};
        }
        // The stored choice when it is offered, else the first language of the settings.
        std::string stored = PrefInfo::kLanguage.Get();
        bool offered = std::any_of(languages.begin(), languages.end(),
                                   [&](const LanguageInfo& l) { return l.Language == stored; });
        SwitchLanguage(offered ? stored : languages.front().Language);
    }
    // Done before the search, so the text gets the language's font even when the id is unknown. An
    // entry's own FontName is only returned, for the caller to apply.
    if (text && !currentDefaultFont.empty()) text->font = currentDefaultFont;
    if (currentVocabulary) {
        auto it = currentVocabulary->find(std::string(TrimSlashes(id)));
        if (it != currentVocabulary->end()) {
            // Works on a copy, so the stored text keeps its bars: "Level|One" comes back as two
            // lines.
            RuntimeVocabularyEntry entry = it->second;
            std::replace(entry.Content.begin(), entry.Content.end(), '|', '\n');
            return entry;
        }
    }
    // The empty ID marks a miss, since ReadVocabulary stores no entry without one.
    return RuntimeVocabularyEntry{"", std::string(defaultText), ""};
}

std::string Localization::Get(std::string_view id, std::string_view defaultText) {
    return Instance().GetEntry(nullptr, id, defaultText).Content;
}

std::string Localization::GetFont(const std::string& fontName) const {
    // Fonts are named in content; the text renderer resolves the name.
    return fontName;
}

int Localization::AddOnSwitchLanguageDelegate(std::function<void()> callback) {
    // Tokens count up from 1 and aren't reused within an instance, so removing one twice does no
    // harm.
    subscribers.push_back({++lastToken, std::move(callback)});
    return lastToken;
}

void Localization::RemoveOnSwitchLanguageDelegate(int token) {
    std::erase_if(subscribers, [token](const Subscriber& s) { return s.token == token; });
}

} // namespace game
