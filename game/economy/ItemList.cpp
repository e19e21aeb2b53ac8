/*
 * Checks the skin catalogue on waking, then answers look-ups by kind, position and id with plain
 * scans. Check rebuilds `skinList` before the list is offered as the shared instance, so users of
 * the instance see the filtered entries. The look-ups hand out pointers into that vector, which
 * hold only until it is changed.
 */
#include "game/economy/ItemList.h"

#include "engine/core/Log.h"

#include <charconv>
#include <climits>
#include <set>

namespace game {

int Item::UnlockLevel() const {
    int level = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
    // The whole text has to parse: "12" gives 12, while "12a", an empty name or a number too large
    // for int gives INT_MAX.
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) return INT_MAX;
    return level;
}

void ItemList::Describe(engine::ComponentTypeBuilder<ItemList>& b) {
    ENGINE_FIELDS(b, skinList);
}

void ItemList::Awake() {
    Check();
    ClaimInstance(this);
}

void ItemList::OnDestroy() {
    ReleaseInstance(this);
}

void ItemList::Check() {
    std::set<int> seen;
    std::vector<Item> kept;
    kept.reserve(skinList.size());
    for (Item& item : skinList) {
        if (item.type < 0 || item.type >= Item::kTypeCount) {
            engine::Log::Error("ItemList: skin ", item.id, " has unknown type ", item.type,
                               "; dropped");
            continue;
        }
        // An entry dropped above for its type has not claimed its id, so a later valid entry with
        // the same id is still kept.
        if (!seen.insert(item.id).second) {
            engine::Log::Error("ItemList: skin ", item.id, " listed twice; the first is kept");
            continue;
        }
        if (item.type == Item::kMilestoneSkin && !item.isSpin && !item.isDailyGift &&
            item.UnlockLevel() == INT_MAX)
            engine::Log::Warning("ItemList: milestone skin ", item.id, " has no unlock level ('",
                                 item.name, "'); it never unlocks by level");
        kept.push_back(std::move(item));
    }
    skinList = std::move(kept);
    if (!seen.count(0)) engine::Log::Error("ItemList: the starting skin 0 is not listed");
}

std::vector<const Item*> ItemList::Get(int type) const {
    std::vector<const Item*> entries;
    for (const Item& item : skinList)
        if (item.type == type) entries.push_back(&item);
    return entries;
}

const Item* ItemList::Get(int position, int) const {
    if (position < 0 || position >= Count()) return nullptr;
    return &skinList[size_t(position)];
}

const Item* ItemList::GetItemByID(int id) const {
    for (const Item& item : skinList)
        if (item.id == id) return &item;
    return nullptr;
}

int ItemList::GetItemIndexByID(int id) const {
    for (size_t i = 0; i < skinList.size(); ++i)
        if (skinList[i].id == id) return int(i);
    // The first entry's position is also 0, so a caller that must tell the two apart has to ask
    // Has.
    return 0;
}

int ItemList::GetType(int id) const {
    const Item* item = GetItemByID(id);
    return item ? item->type : Item::kMilestoneSkin;
}

const ItemList* ItemList::Of(const ItemList* given) {
    return given ? given : Instance.Get();
}

} // namespace game
