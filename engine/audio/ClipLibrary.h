#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBankFile.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Clips by the path content names them with, each made once and then shared:
//   "sounds/door.wav", "sounds/door.ogg"  a file
//   "sounds/jump.json"                    a file describing one sound
//   "sounds/sfx.json#coin"                the entry "coin" of a sound bank
// Paths are relative to the content folder unless absolute. A path that cannot be loaded is
// logged once and gives null from then on. Main thread only.
class ClipLibrary {
public:
    static ClipLibrary& Shared();

    void SetRoot(std::string contentDir);
    const std::string& Root() const { return root; }

    AudioClipPtr Load(const std::string& path);
    // Every clip of a bank, in file order, one per name (the last entry of a name wins).
    std::vector<AudioClipPtr> LoadBank(const std::string& path);
    // The names in a bank, in file order, without making their clips.
    std::vector<std::string> BankNames(const std::string& path);

    // What a field holding `clip` is copied as: its path, or for a clip made in code a key
    // under which Find gives it back while it lives.
    std::string KeyOf(const AudioClipPtr& clip);
    // A clip by path or key, without loading anything.
    AudioClipPtr Find(const std::string& key) const;

    // Forgets every clip and bank (tests, content reload). Clips in use stay valid.
    void Clear();

private:
    const std::vector<SoundEntry>* Bank(const std::string& file);
    std::string Resolve(const std::string& path) const;
    AudioClipPtr Make(const SoundEntry& entry, const std::string& bankFile,
                      const std::string& path);

    std::string root;
    std::unordered_map<std::string, AudioClipPtr> clips;            // by path; null = failed
    std::unordered_map<std::string, std::vector<SoundEntry>> banks; // by file; empty = failed
    std::unordered_map<std::string, std::weak_ptr<const AudioClip>> madeInCode;
    uint64_t nextKey = 0;
};

} // namespace engine
