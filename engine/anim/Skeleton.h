#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The pose of one bone: local values (what animations write) and the bone's transform in
// skeleton space (what drawing reads): a point p in bone space lands at
// (a p.x + b p.y + worldX, c p.x + d p.y + worldY).
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vector2 ToSkeleton(Vector2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
};

struct SlotPose {
    Color tint;          // from colour timelines; multiplies the slot's colour
    int attachment = -1; // index into the slot's attachment names; -1 shows nothing
};

// One skeleton instance: a pose over shared, immutable data, and the skin it wears. Sized
// once when made, so posing it every frame allocates nothing.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Wears the named skin ("default" for none of its own). An unknown name is logged once
    // and changes nothing; returns whether the skin was found.
    bool SetSkin(const std::string& skinName);
    const Skin& CurrentSkin() const { return *skin; }

    // The attachment a slot shows now: the current skin's, else the default skin's.
    const Attachment* SlotAttachment(int slot) const;
    // The slot's colour: the current skin's for the slot (else its setup colour) times the
    // animated tint.
    Color SlotColor(int slot) const;

    // Bone transforms in skeleton space from the local values, parents first.
    void UpdateWorldTransform();
    // The box around every shown attachment in skeleton space (after UpdateWorldTransform);
    // empty (zero size at the root) when nothing is shown.
    Rect Bounds() const;

    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    std::vector<int> drawOrder; // slot indices, back to front

private:
    std::shared_ptr<const SkeletonData> data;
    const Skin* skin;
};

} // namespace engine
