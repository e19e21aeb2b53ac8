/*
 * Finds who answers for a trigger by climbing from its object to the root, always asking about the
 * starting object's own tag. The list is shared by all calls, so a ReactsTo must not call Find.
 */
#include "game/player/HeroContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace game {

HeroContact* HeroContact::Find(const engine::GameObject& object) {
    // Kept between calls: once grown, a contact allocates nothing.
    static std::vector<HeroContact*> found;
    for (const engine::Transform* t = object.transform; t; t = t->Parent()) {
        found.clear();
        t->gameObject->GetComponents<HeroContact>(found);
        for (HeroContact* contact : found)
            if (contact->ReactsTo(object.tag)) return contact;
    }
    return nullptr;
}

} // namespace game
