/*
 * Poses a skeleton at a given time by finding the current key of each timeline and easing from it
 * towards the next. Bone values are taken relative to the setup pose, not the current one, so
 * applying the same time twice gives the same result. Whatever has no key yet at that time is left
 * untouched and keeps what the skeleton already held.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Mathf.h"

#include <algorithm>

namespace engine {

namespace {
// Progress from key k to key k + 1 at `time`, along k's curve; 0 when k is stepped or last.
template <typename K> float Progress(const std::vector<K>& keys, int k, float time) {
    if (k < 0 || k + 1 >= int(keys.size()) || keys[k].curve.stepped) return 0;
    float span = keys[k + 1].time - keys[k].time;
    // Two keys at the same time would divide by zero; the later one wins.
    if (span <= 0) return 1;
    // Keys at 1.0 and 1.5 with time 1.2 give 0.4 before easing.
    return Evaluate(keys[k].curve.ease, (time - keys[k].time) / span);
}

// The value at `time`; k < 0 (before the first key) leaves the setup pose.
Vector2 BoneValue(const std::vector<BoneKey>& keys, int k, float time) {
    float p = Progress(keys, k, time);
    // Must come before keys[k + 1] is read, as the last key has no successor. Callers have already
    // skipped k < 0.
    if (p == 0) return {keys[k].x, keys[k].y};
    const BoneKey& a = keys[k];
    const BoneKey& b = keys[k + 1];
    return {Mathf::LerpUnclamped(a.x, b.x, p), Mathf::LerpUnclamped(a.y, b.y, p)};
}

// Unclamped so that a curve which overshoots 0..1 keeps its overshoot.
Color LerpColorUnclamped(Color a, Color b, float t) {
    return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
            Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t)};
}
} // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    // No looping here: a time past the end holds the final pose.
    time = std::clamp(time, 0.0f, duration);
    const SkeletonData& data = skeleton.Data();

    for (const BoneTimeline& t : bones) {
        if (t.keys.empty()) continue;
        const BoneData& setup = data.bones[t.bone];
        BonePose& pose = skeleton.bones[t.bone];
        int k = KeyAt(t.keys, time);
        if (k < 0) continue;
        Vector2 v = BoneValue(t.keys, k, time);
        switch (t.property) {
        case BoneTimeline::Property::Rotate:
            // Rotation and translation add to the setup, while scale multiplies it: setup 30 with
            // key 15 gives 45, setup scale 2 with key 1.5 gives 3.
            pose.rotation = setup.rotation + v.x;
            break;
        case BoneTimeline::Property::Translate:
            pose.x = setup.x + v.x;
            pose.y = setup.y + v.y;
            break;
        case BoneTimeline::Property::Scale:
            pose.scaleX = setup.scaleX * v.x;
            pose.scaleY = setup.scaleY * v.y;
            break;
        }
    }

    for (const ColorTimeline& t : colors) {
        if (t.keys.empty()) continue;
        int k = KeyAt(t.keys, time);
        if (k < 0) continue;
        Color c;
        if (float p = Progress(t.keys, k, time); p == 0)
            c = t.keys[k].color;
        else
            c = LerpColorUnclamped(t.keys[k].color, t.keys[k + 1].color, p);
        skeleton.slots[t.slot].tint = c;
    }

    for (const AttachmentTimeline& t : attachments) {
        int k = KeyAt(t.keys, time);
        // Attachments cannot be blended, so the key's value holds until the next key.
        if (k >= 0) skeleton.slots[t.slot].attachment = t.keys[k].attachment;
    }

    if (int k = KeyAt(drawOrder, time); k >= 0) {
        const std::vector<int>& order = drawOrder[k].order;
        // An order of any other length, such as an empty one, restores slot order: three slots
        // become 0, 1, 2.
        if (order.size() == skeleton.drawOrder.size())
            std::copy(order.begin(), order.end(), skeleton.drawOrder.begin());
        else
            for (size_t i = 0; i < skeleton.drawOrder.size(); ++i)
                skeleton.drawOrder[i] = int(i);
    }
}

} // namespace engine
