/*
 * Answers a receiver's questions about one contact, working out the contact points through the
 * tracker the first time they are asked for and keeping them in the report afterwards.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/ContactTracker.h"

namespace engine {

GameObject* Collision2D::OtherObject() const {
    return other ? other->gameObject : nullptr;
}

const std::string& Collision2D::OtherTag() const {
    static const std::string none;
    return other ? other->gameObject->tag : none;
}

int Collision2D::OtherLayer() const {
    return other ? other->gameObject->layer : 0;
}

void Collision2D::Fill() const {
    if (filled) return;
    // Set before the work, so a report without a tracker also settles, at zero points.
    filled = true;
    count = 0;
    if (tracker) tracker->FillContacts(*this);
}

int Collision2D::ContactCount() const {
    Fill();
    return count;
}

const ContactPoint2D& Collision2D::GetContact(int index) const {
    static const ContactPoint2D empty;
    Fill();
    return index >= 0 && index < count ? contacts[index] : empty;
}

int Collision2D::GetContacts(ContactPoint2D* out, int capacity) const {
    Fill();
    int n = 0;
    // With count 5 and capacity 3 this copies 3; a negative capacity copies none.
    for (; n < count && n < capacity; ++n)
        out[n] = contacts[n];
    return n;
}

} // namespace engine
