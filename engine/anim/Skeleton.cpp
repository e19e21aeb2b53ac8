/*
 * Holds one instance's pose and resolves what each slot shows. Local bone values and slot states
 * are reset or written first, then UpdateWorldTransform derives the matrices that Bounds reads, so
 * Bounds is stale until that has run. Attachments and colours are looked up through the current
 * skin on each call.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The skin pointer looks into data, which the shared pointer keeps alive. The data must hold at
// least one skin, because DefaultSkin takes the first.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {
    skin = &data->DefaultSkin();
    bones.resize(data->bones.size());
    slots.resize(data->slots.size());
    drawOrder.resize(data->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = data->bones[i];
        BonePose& p = bones[i];
        p.x = b.x;
        p.y = b.y;
        p.rotation = b.rotation;
        p.scaleX = b.scaleX;
        p.scaleY = b.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].tint = Color::White();
        slots[i].attachment = data->slots[i].attachment;
        // The setup draw order is simply the slots' own order.
        drawOrder[i] = int(i);
    }
}

bool Skeleton::SetSkin(const std::string& skinName) {
    const Skin* found = data->FindSkin(skinName);
    if (!found) {
        data->ReportMissing("skin", skinName);
        return false;
    }
    // Slots store attachment name indices, not pointers, so the new skin shows without posing
    // again.
    skin = found;
    return true;
}

const Attachment* Skeleton::SlotAttachment(int slot) const {
    int name = slots[slot].attachment;
    if (name < 0) return nullptr;
    if (const Attachment* a = skin->Get(slot, name)) return a;
    return data->DefaultSkin().Get(slot, name);
}

// The worn skin's colour wins, then the default skin's, then the setup colour; the tint multiplies
// whichever was chosen.
Color Skeleton::SlotColor(int slot) const {
    Color base = data->slots[slot].color;
    if (skin->hasColor[slot])
        base = skin->colors[slot];
    else if (data->DefaultSkin().hasColor[slot])
        base = data->DefaultSkin().colors[slot];
    return base * slots[slot].tint;
}

void Skeleton::UpdateWorldTransform() {
    for (size_t i = 0; i < bones.size(); ++i) {
        BonePose& p = bones[i];
        float r = p.rotation * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        // The local matrix scales first and then rotates.
        float la = cs * p.scaleX, lb = -sn * p.scaleY, lc = sn * p.scaleX, ld = cs * p.scaleY;
        int parent = data->bones[i].parent;
        if (parent < 0) {
            p.a = la, p.b = lb, p.c = lc, p.d = ld;
            p.worldX = p.x, p.worldY = p.y;
            continue;
        }
        // Parents come earlier in the array, so this one is already up to date. Under a parent at
        // the origin turned by 90 degrees, a child at x = 1 lands at (0, 1).
        const BonePose& q = bones[parent];
        p.a = q.a * la + q.b * lc;
        p.b = q.a * lb + q.b * ld;
        p.c = q.c * la + q.d * lc;
        p.d = q.c * lb + q.d * ld;
        p.worldX = q.a * p.x + q.b * p.y + q.worldX;
        p.worldY = q.c * p.x + q.d * p.y + q.worldY;
    }
}

Rect Skeleton::Bounds() const {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t s = 0; s < slots.size(); ++s) {
        const Attachment* a = SlotAttachment(int(s));
        if (!a || a->mesh.Empty()) continue;
        const BonePose& bone = bones[data->slots[s].bone];
        const Rect& r = a->bounds;
        // All four corners are needed, since a rotated bone can make any of them the outermost.
        const Vector2 corners[4] = {
            {r.x, r.y}, {r.XMax(), r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}};
        for (Vector2 c : corners) {
            Vector2 p = bone.ToSkeleton(c);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    // The limits start inverted and stay so when no slot contributed.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
