#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/BoneData.h"
#include "engine/anim/Skin.h"
#include "engine/anim/SlotData.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// A loaded skeleton file: bones, slots, skins, animations and mix durations. Immutable and
// shared by every skeleton that shows it (see SkeletonLibrary).
class SkeletonData {
public:
    std::string name;    // the file it came from, for log lines
    float scale = 0.01f; // world units per unit of the file (UI skeletons draw in file units)
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins; // skins[0] is "default"
    std::vector<Animation> animations;
    float defaultMix = 0;
    struct Mix {
        const Animation* from;
        const Animation* to;
        float duration;
    };
    std::vector<Mix> mixes;

    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;
    const Skin* FindSkin(const std::string& skinName) const;
    const Animation* FindAnimation(const std::string& animationName) const;
    const Skin& DefaultSkin() const { return *skins.front(); }
    // The pair's own duration, else the default.
    float MixDuration(const Animation* from, const Animation* to) const;

    // A name the content asked for that the skeleton lacks is a content error: logged the
    // first time only (per kind and name), since game code asks every frame or every press.
    void ReportMissing(const char* kind, const std::string& missing) const;

private:
    mutable std::unordered_set<std::string> reported;
};

} // namespace engine
