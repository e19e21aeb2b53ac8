/*
 * Turns a JSON object into a bank of loaded clips and answers requests for them by name, by index
 * or from a set. Parse does the loader's work: it matches the "clips" entries to SFX values with
 * FindSFX and passes the other known members to ReadSet, and both ways load through LoadClip. A
 * bad entry does not cost the whole bank; only text that is not a JSON object makes Parse return
 * null.
 */
#include "game/fx/SoundBank.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <nlohmann/json.hpp>

#include <cstring>

using engine::AudioClipPtr;
using engine::Log;

namespace game {

namespace {

AudioClipPtr Pick(const std::vector<AudioClipPtr>& set) {
    // An empty set gives null, so callers of the methods that pick from a set must expect it.
    if (set.empty()) return nullptr;
    return set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size()) - 1))];
}

bool FindSFX(const std::string& name, SFX& out) {
    // A linear search over the 40 names, run only while a bank is parsed.
    for (int i = 0; i < kSFXCount; ++i)
        if (name == kSFXNames[i]) return out = static_cast<SFX>(i), true;
    return false;
}

AudioClipPtr LoadClip(const nlohmann::json& path, const std::string& where) {
    if (!path.is_string()) {
        Log::Error(where, ": a clip path must be text, not ", path.dump());
        return nullptr;
    }
    return engine::ClipLibrary::Shared().Load(path.get<std::string>());
}

void ReadSet(const nlohmann::json& list, const std::string& where, std::vector<AudioClipPtr>& out) {
    if (!list.is_array()) {
        Log::Error(where, ": must be a list of clip paths");
        return;
    }
    // Clips that fail to load are left out, so later ones move up: if the second of three kill
    // clips fails, id 1 is the third.
    for (const auto& item : list)
        if (AudioClipPtr clip = LoadClip(item, where)) out.push_back(std::move(clip));
}

} // namespace

AudioClipPtr SoundBank::GetClip(SFX name) const {
    // Searched from the back, so of two entries with the same name the later wins, even if its
    // clip is null.
    for (auto it = clips.rbegin(); it != clips.rend(); ++it)
        if (it->name == name) return it->clip;
    return nullptr;
}

AudioClipPtr SoundBank::GetKillClip(int id) const {
    if (id < 0 || id >= static_cast<int>(killClips.size())) {
        Log::Warning("sound bank: no kill clip ", id, " (", killClips.size(), " clips)");
        return nullptr;
    }
    return killClips[static_cast<size_t>(id)];
}

AudioClipPtr SoundBank::GetWinClip() const {
    return Pick(winClips);
}
AudioClipPtr SoundBank::GetSmallWinClip() const {
    return Pick(smallWinClips);
}
AudioClipPtr SoundBank::GetLevelUpClip() const {
    return Pick(levelUps);
}
AudioClipPtr SoundBank::GetLoseClip() const {
    return Pick(loseClips);
}
AudioClipPtr SoundBank::GetCoinClip() const {
    return Pick(coinClips);
}
AudioClipPtr SoundBank::GetCoinDestroyClip() const {
    return Pick(coinDestroyClips);
}

std::shared_ptr<SoundBank> SoundBank::Parse(const std::string& text, const std::string& where) {
    // With exceptions off, a syntax error comes back as a discarded value, which is tested below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(where, ": not a sound bank (JSON object expected)");
        return nullptr;
    }
    auto bank = std::make_shared<SoundBank>();
    // The pointers lead into the bank's own vectors, so ReadSet fills the bank directly. A new
    // clip set needs an entry here, or its member is reported as unknown.
    const std::pair<const char*, std::vector<AudioClipPtr>*> sets[] = {
        {"coinClips", &bank->coinClips},         {"coinDestroyClips", &bank->coinDestroyClips},
        {"killClips", &bank->killClips},         {"winClips", &bank->winClips},
        {"smallWinClips", &bank->smallWinClips}, {"loseClips", &bank->loseClips},
        {"levelUps", &bank->levelUps},
    };
    for (const auto& [key, value] : doc.items()) {
        if (key == "clips") {
            if (!value.is_array()) {
                Log::Error(where, ": clips must be a list");
                continue;
            }
            for (const auto& entry : value) {
                SFX name{};
                // The order matters: `[]` on a const JSON object needs the key to exist, so
                // contains comes first, and the string test comes before get, which throws on a
                // mismatch.
                if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                    !FindSFX(entry["name"].get<std::string>(), name)) {
                    Log::Error(where, ": clip entry without a known SFX name: ", entry.dump());
                    continue;
                }
                Sound sound;
                sound.name = name;
                // An entry without a usable clip is kept with a null one, so it still hides an
                // earlier entry of the same name.
                if (entry.contains("clip")) sound.clip = LoadClip(entry["clip"], where);
                bank->clips.push_back(std::move(sound));
            }
            continue;
        }
        bool known = false;
        for (const auto& [setKey, set] : sets)
            if (key == setKey) {
                ReadSet(value, where + " " + key, *set);
                known = true;
            }
        if (!known) Log::Warning(where, ": unknown member \"", key, "\" ignored");
    }
    return bank;
}

void SoundBank::RegisterLoader() {
    static const bool done = [] {
        engine::Resources::SetTypeName<SoundBank>("sound bank");
        engine::Resources::RegisterLoader<SoundBank>(
            ".json", [](const engine::AssetRequest& r) -> std::shared_ptr<const SoundBank> {
                std::string text;
                if (!engine::Resources::ReadText(r.path, text)) return nullptr;
                // The path doubles as `where`, so messages from Parse name the asset.
                return Parse(text, r.path);
            });
        return true;
    }();
    (void)done;
}

} // namespace game
