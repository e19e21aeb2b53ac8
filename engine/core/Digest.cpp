/*
 * Walks the scene hierarchy depth first, each parent before its children, and folds what it reads
 * into one 64-bit running hash. A single Fnv is passed by reference through the whole recursion,
 * so the order in which objects and siblings are visited is part of the result.
 */
#include "engine/core/Digest.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <cstdio>

namespace engine {

namespace {
struct Fnv {
    uint64_t hash = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= p[i];
            hash *= 1099511628211ull;
        }
    }
    void Float(float f) {
        if (f == 0) f = 0; // -0 and +0 hash alike
        Bytes(&f, sizeof f);
    }
};

void HashObject(Fnv& h, const GameObject* go) {
    h.Bytes(go->name.data(), go->name.size());
    unsigned char active = go->ActiveSelf();
    h.Bytes(&active, 1);
    const Transform* t = go->transform;
    Vector3 p = t->LocalPosition(), s = t->LocalScale();
    Quaternion q = t->LocalRotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z})
        h.Float(f);
    for (const Transform* child : t->Children())
        HashObject(h, child->gameObject);
}
} // namespace

uint64_t SceneDigest(const Engine& engine) {
    Fnv h;
    for (const GameObject* root : engine.Roots())
        if (root->IsInScene()) HashObject(h, root);
    return h.hash;
}

std::string DigestText(uint64_t digest) {
    // Sixteen hex digits and the terminating zero. The padding keeps the width fixed: 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

} // namespace engine
