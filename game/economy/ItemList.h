#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/economy/Item.h"

#include <vector>

namespace game {

// The skin catalogue, as content: the ordered list of every skin the game knows. A skin id the
// store holds that is not listed here is treated as the starting skin by the callers.
class ItemList : public engine::Component, public engine::FirstWinsSingleton<ItemList> {
public:
    std::vector<Item> skinList;

    static void Describe(engine::ComponentTypeBuilder<ItemList>& b);

    void Awake() override;
    void OnDestroy() override;

    // The entries of one kind, in catalogue order.
    std::vector<const Item*> Get(int type) const;
    // The entry at a position (the kind is not used: callers pass positions); none outside.
    const Item* Get(int position, int type) const;
    int Count() const { return int(skinList.size()); }
    const Item* GetItemByID(int id) const;
    // Position of the first entry with the id, 0 when none.
    int GetItemIndexByID(int id) const;
    // Kind of the first entry with the id, the milestone kind when none.
    int GetType(int id) const;
    bool Has(int id) const { return GetItemByID(id) != nullptr; }

    // Logs what content got wrong (unknown kinds, repeated ids, no starting skin) and drops the
    // entries that cannot be used.
    void Check();

    // The list the panels were given, else the scene's catalogue; may be null.
    static const ItemList* Of(const ItemList* given);
};

} // namespace game
