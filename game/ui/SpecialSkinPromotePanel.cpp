/*
 * Fills a fixed set of row buttons from the ad skins of the catalogue, shuffles the rows and
 * stacks them down the scroll area. SetUp does this at each opening, in the order fill, shuffle,
 * show, lay out, since LayOut reads both the order of the buttons and which of them are active.
 * Refresh passes on to the rows without moving them.
 */
#include "game/ui/SpecialSkinPromotePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/economy/ItemList.h"
#include "game/services/MasterControl.h"
#include "game/ui/SpecialSkinButton.h"

#include <algorithm>

namespace game {

void SpecialSkinPromotePanel::Describe(engine::ComponentTypeBuilder<SpecialSkinPromotePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, rowHeight, buttons, skinList, content);
    ENGINE_METHODS(b, SetUp, Refresh, Close);
}

void SpecialSkinPromotePanel::PostInit() {
    ClaimInstance(this);
}

void SpecialSkinPromotePanel::OnDestroy() {
    ReleaseInstance(this);
}

void SpecialSkinPromotePanel::SetUp() {
    const ItemList* list = ItemList::Of(skinList.Get());
    std::vector<const Item*> entries = list ? list->Get(Item::kAdSkin) : std::vector<const Item*>{};
    if (!list) engine::Log::Error("SpecialSkinPromotePanel: no skin catalogue; the list is empty");
    // Row i takes entry i. Rows past the last entry are hidden, and entries past the last row are
    // not shown.
    for (size_t i = 0; i < buttons.size(); ++i) {
        SpecialSkinButton* button = buttons[i].Get();
        if (!button) continue;
        bool shown = i < entries.size();
        button->gameObject->SetActive(shown);
        if (shown) button->SetUp(*entries[i]);
    }
    // A few random rows brought to the front, so the list does not always open the same.
    if (!buttons.empty()) {
        int moves = engine::Random::Range(0, int(buttons.size()) - 1);
        for (int k = 0; k < moves; ++k) {
            size_t from = size_t(engine::Random::Range(0, int(buttons.size()) - 1));
            // Moves one row to the front and shifts those before it down by one: A B C D with from
            // = 2 becomes C A B D.
            std::rotate(buttons.begin(), buttons.begin() + long(from),
                        buttons.begin() + long(from) + 1);
        }
    }
    Show();
    LayOut();
    if (engine::ScrollRect* scroll = content.Get()) scroll->ResetToOrigin();
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->ShowBanner();
}

// Only active rows advance the counter, so hidden ones leave no gap. Positions are row centres:
// with a rowHeight of 250 they are -125, -375, -625.
void SpecialSkinPromotePanel::LayOut() {
    int row = 0;
    for (const auto& ref : buttons) {
        SpecialSkinButton* button = ref.Get();
        if (!button || !button->gameObject->ActiveSelf()) continue;
        if (auto* rect = button->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, -rowHeight * (0.5f + float(row))});
        ++row;
    }
}

void SpecialSkinPromotePanel::Refresh() {
    for (const auto& ref : buttons)
        if (SpecialSkinButton* button = ref.Get()) button->Refresh();
}

void SpecialSkinPromotePanel::Close() {
    // Pairs with the ShowBanner in SetUp.
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->HideBanner();
    Panel::Close();
}

} // namespace game
