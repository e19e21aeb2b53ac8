#pragma once

#include "engine/anim/Easing.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

// How a key moves on to the next one: straight (linear), not at all until the next key
// (stepped), or along an easing curve.
struct KeyCurve {
    bool stepped = false;
    Ease ease = Ease::Linear;
};

// Bone keys are relative to the setup pose: rotation and translation add to it, scale
// multiplies it.
struct BoneKey {
    float time = 0;
    float x = 0, y = 0; // rotate: x is the angle in degrees
    KeyCurve curve;
};

struct BoneTimeline {
    enum class Property : uint8_t { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<BoneKey> keys;
};

// A slot colour key tints the slot's colour (its skin's or setup colour): white leaves it.
struct ColorKey {
    float time = 0;
    Color color;
    KeyCurve curve;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct AttachmentKey {
    float time = 0;
    int attachment = -1; // index into the slot's attachment names; -1 hides the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

// A draw order from its time on: slot indices back to front; empty for the setup order.
struct DrawOrderKey {
    float time = 0;
    std::vector<int> order;
};

// A moment of an animation that listeners hear about, with the payload written in content.
struct AnimationEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A named animation: timelines of bone, slot and draw-order keys plus events. Immutable once
// loaded; many skeletons play it at once.
class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<AnimationEvent> events; // sorted by time

    // Poses the skeleton at `time` seconds into the animation (clamped to [0, duration]) over
    // its setup pose: properties without a timeline, or before its first key, keep the pose
    // they have.
    void Apply(Skeleton& skeleton, float time) const;

    // Index of the last key at or before `time`, -1 before the first. Keys are sorted.
    template <typename K> static int KeyAt(const std::vector<K>& keys, float time) {
        int lo = 0, hi = int(keys.size()) - 1, found = -1;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (keys[mid].time <= time)
                found = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
        return found;
    }
};

} // namespace engine
