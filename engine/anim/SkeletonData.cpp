/*
 * Finds the parts of a loaded skeleton by name with linear scans in which the first match wins,
 * and logs names that were not found.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/core/Log.h"

namespace engine {

// Returns the bone's stored index, not its position in the scan; -1 if no name matches.
int SkeletonData::FindBone(const std::string& boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (const SlotData& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s->name == skinName) return s.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// Pairs have a direction: a duration for A to B does not apply to B to A.
float SkeletonData::MixDuration(const Animation* from, const Animation* to) const {
    for (const Mix& m : mixes)
        if (m.from == from && m.to == to) return m.duration;
    return defaultMix;
}

void SkeletonData::ReportMissing(const char* kind, const std::string& missing) const {
    // The line break separates kind from name in the key; insert tells whether the pair is new.
    std::string key = std::string(kind) + '\n' + missing;
    if (!reported.insert(key).second) return;
    Log::Error("Skeleton ", name, ": no ", kind, " \"", missing, "\"");
}

} // namespace engine
