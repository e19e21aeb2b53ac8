/*
 * Draws a shop cell from a catalogue entry and passes taps on to the wardrobe and ShopPanel. SetUp
 * must run first: it copies the entry and caches isUnlocked, which the painting methods and
 * Preview then rely on. ShowState paints both background images, while SetPreview repaints only
 * panel2Img, so a previewed cell keeps its state on the other. Preview and Unlock change the
 * wardrobe first and only then ask the shop and the other screens to redraw.
 */
#include "game/ui/ShopButton.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/SkinHeroes.h"
#include "game/ui/UiHooks.h"

#include <string>

namespace game {

namespace {
// Above this a coin skin's price is worth printing on its cell.
constexpr int kShownPrice = 10;

void SetSprite(const engine::Ref<engine::Image>& image,
               const std::shared_ptr<const engine::Sprite>& sprite) {
    // A sprite that is not set leaves the image as it was.
    if (engine::Image* i = image.Get(); i && sprite) i->SetSprite(sprite);
}
} // namespace

void ShopButton::Describe(engine::ComponentTypeBuilder<ShopButton>& b) {
    ENGINE_FIELDS(b, nameText, panelImg, iconImg, panel2Img, iconAnim, lockSprite, unlockSprite,
                  currentSprite, lockPanelSprite, unlockPanelSprite, currentPanelSprite, selectSFX,
                  clickSFX);
    ENGINE_STATE(b, id, type, isUnlocked);
    ENGINE_METHODS(b, Preview, OnSelected, Unlock);
}

bool ShopButton::IsWorn() const {
    return PrefInfo::GetCurrentSkin() == id;
}

void ShopButton::SetUp(int skinId, int skinType, const Item& entry) {
    id = skinId;
    type = skinType;
    item = entry;
    isUnlocked = SkinWardrobe::IsAvailable(id);
    bool worn = IsWorn();
    std::string label;
    // The first match wins, so a locked daily gift shows its source even if it has a price. The
    // price must exceed the limit: 11 is printed, while 10 leaves the label empty.
    if (isUnlocked)
        label = UiHooks::Localize(worn ? "/Common/UsingText" : "/Common/SelectText");
    else if (item.isDailyGift)
        label = UiHooks::Localize("/Common/DailyGift");
    else if (item.isSpin)
        label = UiHooks::Localize("/Common/SpinNow");
    else if (item.price > kShownPrice)
        label = std::to_string(item.price) + "<sprite=0>";
    if (engine::Text* text = nameText.Get()) text->SetText(label);
    ShowState(worn);
    if (engine::Image* icon = iconImg.Get()) {
        // Locked and unlocked cells use different sprites, and the one that applies may be absent.
        // The hero below is drawn in exactly that case, so icon and hero never show together.
        const auto& sprite = isUnlocked ? item.icon : item.disableIcon;
        icon->gameObject->SetActive(sprite != nullptr);
        if (sprite) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        }
    }
    if (engine::SkeletonGraphic* hero = iconAnim.Get()) {
        bool drawn = !(isUnlocked ? item.icon : item.disableIcon);
        hero->gameObject->SetActive(drawn);
        if (drawn) {
            // A skin the skeleton lacks falls back to the hero of skin 0.
            if (!hero->SetSkin(std::to_string(id) + "_1")) hero->SetSkin("0_1");
            hero->color =
                isUnlocked ? engine::Color::White() : engine::Color(0.35f, 0.38f, 0.45f, 1);
        }
    }
}

void ShopButton::ShowState(bool current) {
    // Locked is tested first, so a locked cell keeps its lock look even when it is passed as
    // current.
    if (!isUnlocked) {
        SetSprite(panelImg, lockSprite);
        SetSprite(panel2Img, lockPanelSprite);
    } else if (current) {
        SetSprite(panelImg, currentSprite);
        SetSprite(panel2Img, currentPanelSprite);
    } else {
        SetSprite(panelImg, unlockSprite);
        SetSprite(panel2Img, unlockPanelSprite);
    }
}

void ShopButton::SetSelected(bool isSelected) {
    ShowState(isSelected);
}

void ShopButton::SetPreview(bool isPreview) {
    if (isPreview)
        SetSprite(panel2Img, currentPanelSprite);
    else
        SetSprite(panel2Img, isUnlocked ? unlockPanelSprite : lockPanelSprite);
}

void ShopButton::Preview() {
    // A locked skin is only previewed; wearing it has to wait for Unlock.
    if (isUnlocked) {
        SkinWardrobe::Wear(id);
        SkinHeroes::RefreshScreens();
        UiHooks::PlayClip(selectSFX, 1);
    } else {
        UiHooks::PlayClip(clickSFX, 1);
    }
    if (ShopPanel* shop = ShopPanel::Instance.Get()) shop->PreviewSkin(id);
}

void ShopButton::Unlock() {
    // A refused award leaves the cell, the log and the screens untouched.
    if (!SkinWardrobe::Award(ItemList::Instance.Get(), id, "ShopButton")) return;
    // Set by hand because SetUp, which normally reads it from the wardrobe, does not run here.
    isUnlocked = true;
    FireBaseManager::Log("SHOP_BUY_HERO_" + std::to_string(id));
    if (ShopPanel* shop = ShopPanel::Instance.Get()) shop->PreviewSkin(id);
    SkinHeroes::RefreshScreens();
    UiHooks::PlaySfx("purchase", 1);
}

} // namespace game
