/*
 * Maps content paths to shared clips, so asking for a path twice gives the same clip. A path names
 * either an audio file or, as "bank.json#name", an entry of a sound bank, whose parsed entries are
 * cached as well. Clips made in code have no path and get a generated key on request, held weakly
 * so that the library does not keep them alive. The value conversions at the end use these keys
 * and paths to write clip fields out and read them back.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/core/FileText.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Marks keys handed out by KeyOf, which Load must never treat as files.
constexpr const char* kCodePrefix = "memory:";

// Only the text is lowered, so the suffix must be given in lower case; "DOOR.OGG" then matches
// ".ogg".
bool EndsWith(const std::string& text, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i])
            return false;
    return true;
}

// Keeps the slash so a file name can be appended: "sounds/sfx.json" gives "sounds/", and a bare
// name gives an empty string.
std::string Folder(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}
} // namespace

ClipLibrary& ClipLibrary::Shared() {
    static ClipLibrary library;
    return library;
}

void ClipLibrary::SetRoot(std::string contentDir) {
    root = std::move(contentDir);
    // Resolve simply joins strings, so the root must end in a slash; an empty root leaves relative
    // paths as they are.
    if (!root.empty() && root.back() != '/') root += '/';
}

std::string ClipLibrary::Resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/') return path;
    return root + path;
}

// Never returns null. A missing file is stored as an empty bank, so it is reported once and not
// read again until Clear.
const std::vector<SoundEntry>* ClipLibrary::Bank(const std::string& file) {
    auto it = banks.find(file);
    if (it == banks.end()) {
        std::vector<SoundEntry> entries;
        if (auto text = ReadFileText(Resolve(file)))
            SoundBankFile::Parse(*text, file, AudioClip::NameFromPath(file), entries);
        else
            Log::Error("audio: sound file ", file, " not found");
        it = banks.emplace(file, std::move(entries)).first;
    }
    return &it->second;
}

AudioClipPtr ClipLibrary::Make(const SoundEntry& entry, const std::string& bankFile,
                               const std::string& path) {
    std::shared_ptr<AudioClip> clip;
    switch (entry.kind) {
    case SoundEntry::Kind::Synth:
        clip = Synth::Make(entry.synth, entry.name);
        break;
    case SoundEntry::Kind::Music:
        clip = Music::Make(entry.music, entry.name);
        break;
    case SoundEntry::Kind::File: {
        // Files are named relative to their bank: "click.wav" in "sounds/sfx.json" is read from
        // "sounds/click.wav" under the root. A leading slash bypasses both.
        std::string file =
            entry.file[0] == '/' ? entry.file : Resolve(Folder(bankFile) + entry.file);
        clip = EndsWith(file, ".ogg") ? AudioClip::FromOggFile(file) : AudioClip::FromWavFile(file);
        // The loader named the clip after its file, but the game knows it by its entry name.
        if (clip) clip->SetName(entry.name);
        break;
    }
    }
    // Storing the path as requested lets KeyOf return a string that Load finds again.
    if (clip) clip->SetPath(path);
    return clip;
}

AudioClipPtr ClipLibrary::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    // Failed loads are cached as null too, so a missing sound is not retried or logged on every
    // request.
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    // A clip made in code cannot be rebuilt from its key, so it is found only while somebody still
    // holds it.
    if (path.rfind(kCodePrefix, 0) == 0) return Find(path);

    AudioClipPtr result;
    size_t hash = path.find('#');
    std::string file = path.substr(0, hash);
    if (EndsWith(file, ".json")) {
        const auto* bank = Bank(file);
        std::string name = hash == std::string::npos ? std::string() : path.substr(hash + 1);
        const SoundEntry* found = nullptr;
        // A bank named without an entry is accepted only when it holds exactly one sound.
        if (hash == std::string::npos) {
            if (bank->size() == 1)
                found = &bank->front();
            else if (bank->size() > 1)
                Log::Error("audio: ", file, " holds ", bank->size(), " sounds; name one as ", file,
                           "#name");
        } else {
            for (const auto& entry : *bank)
                if (entry.name == name) found = &entry; // the last one wins
            if (!found) Log::Error("audio: no sound \"", name, "\" in ", file);
        }
        if (found) result = Make(*found, file, path);
    } else if (hash != std::string::npos) {
        Log::Error("audio: ", path, ": only sound files (.json) have named entries");
    } else {
        auto clip = EndsWith(file, ".ogg") ? AudioClip::FromOggFile(Resolve(file))
                                           : AudioClip::FromWavFile(Resolve(file));
        if (clip) clip->SetPath(path);
        result = clip;
    }
    // The key is the path as written, so "a.json" and "a.json#x" give separate clips even when
    // both mean the same entry.
    clips.emplace(path, result);
    return result;
}

std::vector<std::string> ClipLibrary::BankNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : *Bank(path)) {
        // A repeated name moves to its last position, so a, b, a gives b, a; this matches Load,
        // where the last entry wins.
        std::erase(names, entry.name);
        names.push_back(entry.name);
    }
    return names;
}

std::vector<AudioClipPtr> ClipLibrary::LoadBank(const std::string& path) {
    std::vector<AudioClipPtr> result;
    for (const auto& name : BankNames(path))
        if (auto clip = Load(path + "#" + name)) result.push_back(clip);
    return result;
}

std::string ClipLibrary::KeyOf(const AudioClipPtr& clip) {
    if (!clip) return {};
    if (!clip->Path().empty()) return clip->Path();
    // Looks for a key given earlier and drops entries whose clip has died along the way.
    for (auto it = madeInCode.begin(); it != madeInCode.end();) {
        auto live = it->second.lock();
        if (live == clip) return it->first;
        it = live ? std::next(it) : madeInCode.erase(it);
    }
    // The counter keeps keys apart when names repeat: a third key for a clip called "beep" is
    // "memory:3:beep".
    std::string key = kCodePrefix + std::to_string(++nextKey) + ":" + clip->Name();
    madeInCode.emplace(key, clip);
    return key;
}

// Only looks up and never loads; an expired clip made in code gives null.
AudioClipPtr ClipLibrary::Find(const std::string& key) const {
    if (auto it = clips.find(key); it != clips.end()) return it->second;
    if (auto it = madeInCode.find(key); it != madeInCode.end()) return it->second.lock();
    return nullptr;
}

// Clips still held elsewhere live on, but the next Load of the same path makes a new one. The key
// counter is not reset, so old keys are not reused.
void ClipLibrary::Clear() {
    clips.clear();
    banks.clear();
    madeInCode.clear();
}

Value ValueTraits<AudioClipPtr>::ToValue(const AudioClipPtr& clip) {
    if (!clip) return Value();
    return ClipLibrary::Shared().KeyOf(clip);
}

bool ValueTraits<AudioClipPtr>::FromValue(const Value& v, AudioClipPtr& out) {
    if (v.IsNone()) return out = nullptr, true;
    auto* path = v.As<std::string>();
    // A value of another type fails and leaves out unchanged. A path that cannot be loaded still
    // succeeds, with a null clip.
    if (!path) return false;
    out = path->empty() ? nullptr : ClipLibrary::Shared().Load(*path);
    return true;
}

} // namespace engine
