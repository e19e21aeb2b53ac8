#pragma once

#include "engine/audio/AudioClip.h"
#include "game/fx/SFX.h"
#include "game/fx/Sound.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The sound asset: a clip for each SFX name and a few sets to pick from at random. Loaded through
// Resources from a JSON file (see content/sounds/SoundBank.json).
class SoundBank {
public:
    std::vector<Sound> clips;
    std::vector<engine::AudioClipPtr> coinClips;
    std::vector<engine::AudioClipPtr> coinDestroyClips;
    std::vector<engine::AudioClipPtr> killClips;
    std::vector<engine::AudioClipPtr> winClips;
    std::vector<engine::AudioClipPtr> smallWinClips;
    std::vector<engine::AudioClipPtr> loseClips;
    std::vector<engine::AudioClipPtr> levelUps;

    // The clip of the last entry with that name; null when none.
    engine::AudioClipPtr GetClip(SFX name) const;
    // Null, logged, for an id outside the list.
    engine::AudioClipPtr GetKillClip(int id) const;
    // A uniformly random element; null when the set is empty.
    engine::AudioClipPtr GetWinClip() const;
    engine::AudioClipPtr GetSmallWinClip() const;
    engine::AudioClipPtr GetLevelUpClip() const;
    engine::AudioClipPtr GetLoseClip() const;
    engine::AudioClipPtr GetCoinClip() const;
    engine::AudioClipPtr GetCoinDestroyClip() const;

    // Reads the asset's JSON. Unknown names and members are logged and skipped; text that is not
    // JSON gives null.
    static std::shared_ptr<SoundBank> Parse(const std::string& text, const std::string& where);
    // Lets Resources load banks from .json files; once, at start-up.
    static void RegisterLoader();
};

} // namespace game
