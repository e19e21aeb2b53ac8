/*
 * Builds a sound bank from JSON and answers clip lookups from it. RegisterLoader hooks Parse into
 * Resources; Parse walks the members of the root object, filling the named entries from "clips"
 * and the plain sets through ReadSet. Bad entries are reported and passed over, so one mistake
 * does not cost the whole bank. Lookups go by name, by index for kill clips, or through Pick for a
 * random choice.
 */
#include "game/fx/SoundBank.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cstring>

using engine::AudioClipPtr;
using engine::Log;
using engine::json::Reader;

namespace game {

namespace {

AudioClipPtr Pick(const std::vector<AudioClipPtr>& set) {
    if (set.empty()) return nullptr;
    // The integer range includes its upper end, hence size - 1: three clips give index 0, 1 or 2.
    // The empty set has to be turned away first, as its upper end would be -1.
    return set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size()) - 1))];
}

// Matches the exact spelling in kSFXNames, whose order must follow the SFX values because the
// index is cast to the enum. out is left untouched when nothing matches.
bool FindSFX(const std::string& name, SFX& out) {
    for (int i = 0; i < kSFXCount; ++i)
        if (name == kSFXNames[i]) return out = static_cast<SFX>(i), true;
    return false;
}

AudioClipPtr LoadClip(const Reader& path) {
    if (!path.IsText()) {
        path.Error("a clip path must be text, not ", path.Dump());
        return nullptr;
    }
    return engine::ClipLibrary::Shared().Load(path.AsText());
}

void ReadSet(const Reader& list, std::vector<AudioClipPtr>& out) {
    if (!list.IsArray()) {
        list.Error("must be a list of clip paths");
        return;
    }
    // Entries that yield no clip are left out and later ones move up. For killClips this shifts
    // the ids: if the second of three paths fails, id 1 gives the third clip and id 2 is out of
    // range.
    for (int i = 0; i < list.Size(); ++i)
        if (AudioClipPtr clip = LoadClip(list.At(i))) out.push_back(std::move(clip));
}

} // namespace

AudioClipPtr SoundBank::GetClip(SFX name) const {
    // Searching from the back lets a later entry override an earlier one of the same name.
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
    engine::json::Document file;
    if (!file.Parse(text, where)) return nullptr;
    Reader doc = file.Root();
    if (!doc.IsObject()) {
        Log::Error(where, ": not a sound bank (JSON object expected)");
        return nullptr;
    }
    auto bank = std::make_shared<SoundBank>();
    // Maps each JSON member to the vector it fills. The pointers stay valid because bank keeps the
    // object alive for the whole of the parse. A new set needs a row here, or its member is
    // reported as unknown.
    const std::pair<const char*, std::vector<AudioClipPtr>*> sets[] = {
        {"coinClips", &bank->coinClips},         {"coinDestroyClips", &bank->coinDestroyClips},
        {"killClips", &bank->killClips},         {"winClips", &bank->winClips},
        {"smallWinClips", &bank->smallWinClips}, {"loseClips", &bank->loseClips},
        {"levelUps", &bank->levelUps},
    };
    for (int i = 0; i < doc.Size(); ++i) {
        std::string_view key = doc.KeyAt(i);
        Reader value = doc.MemberAt(i);
        if (key == "clips") {
            if (!value.IsArray()) {
                value.Error("clips must be a list");
                continue;
            }
            for (int k = 0; k < value.Size(); ++k) {
                Reader entry = value.At(k);
                SFX name{};
                // The name is tested for being text before it is read, and an entry that fails
                // either test is skipped before a Sound is made.
                if (!entry["name"].IsText() || !FindSFX(entry["name"].AsText(), name)) {
                    entry.Error("clip entry without a known SFX name: ", entry.Dump());
                    continue;
                }
                Sound sound;
                sound.name = name;
                // An entry with a known name but no usable clip is still added with a null clip.
                // As the last of its name it silences that sound, even if an earlier entry had a
                // clip.
                if (entry.Has("clip")) sound.clip = LoadClip(entry["clip"]);
                bank->clips.push_back(std::move(sound));
            }
            continue;
        }
        bool known = false;
        for (const auto& [setKey, set] : sets)
            if (key == setKey) {
                ReadSet(value, *set);
                known = true;
            }
        if (!known) value.Warning("unknown member \"", key, "\" ignored");
    }
    return bank;
}

void SoundBank::RegisterLoader() {
    // A function-local static is initialised once, so further calls register nothing again.
    static const bool done = [] {
        engine::Resources::SetTypeName<SoundBank>("sound bank");
        engine::Resources::RegisterLoader<SoundBank>(
            ".json", [](const engine::AssetRequest& r) -> std::shared_ptr<const SoundBank> {
                std::string text;
                // Unreadable text and text that Parse rejects both reach Resources as null.
                if (!engine::Resources::ReadText(r.path, text)) return nullptr;
                return Parse(text, r.path);
            });
        return true;
    }();
    (void)done;
}

} // namespace game
