#pragma once

#include "engine/physics/ContactPoint2D.h"

#include <cstdint>
#include <string>

namespace engine {

class Collider2D;
class ContactTracker;
class GameObject;
class Rigidbody2D;

// A collision report for one receiver: the other collider (its object gives the tag and layer),
// the receiver's own collider, their bodies, and the contact points. The report is valid for
// the duration of the call only; copy what you keep. The contact list is computed on first use
// and never allocates.
struct Collision2D {
    static constexpr int kMaxContacts = 16;

    Collider2D* other = nullptr;
    Collider2D* own = nullptr;
    Rigidbody2D* otherBody = nullptr;
    Rigidbody2D* ownBody = nullptr;

    GameObject* OtherObject() const;
    const std::string& OtherTag() const;
    int OtherLayer() const;

    int ContactCount() const;
    // Index 0 .. ContactCount() - 1; out of range gives an empty point.
    const ContactPoint2D& GetContact(int index) const;
    // Copies up to `capacity` points into a caller's array; returns how many.
    int GetContacts(ContactPoint2D* out, int capacity) const;

private:
    friend class ContactTracker;
    void Fill() const;

    const ContactTracker* tracker = nullptr;
    uint32_t pair = 0;
    bool ownIsA = true;
    bool firstStep = false;
    mutable bool filled = false;
    mutable int count = 0;
    mutable ContactPoint2D contacts[kMaxContacts];
};

} // namespace engine
