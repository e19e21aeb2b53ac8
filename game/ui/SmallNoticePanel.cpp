/*
 * Fills the achievement notice with its icon and message, sets off its sound and firework and then
 * shows it. Hide plays the closing sound before it starts the closing.
 */
#include "game/ui/SmallNoticePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fx/EffectManager.h"
#include "game/ui/UiHooks.h"

namespace game {

void SmallNoticePanel::Describe(engine::ComponentTypeBuilder<SmallNoticePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, text, iconImg, clip);
}

void SmallNoticePanel::PostInit() {
    ClaimInstance(this);
}

void SmallNoticePanel::SetUp(std::string message, std::shared_ptr<const engine::Sprite> icon) {
    if (auto* image = iconImg.Get()) {
        // The null test has to come before the next line, where the pointer is moved from and may
        // be left empty.
        image->SetEnabled(icon != nullptr); // no icon: no blank square
        image->SetSprite(std::move(icon));
    }
    if (auto* label = text.Get()) label->SetText(std::move(message));
    UiHooks::PlayClip(clip, 1.0f);
    EffectManager::StartFirework(0);
    Show();
}

void SmallNoticePanel::Hide() {
    UiHooks::PlaySfx("popUpClose", 0.5f);
    StartClosing();
}

void SmallNoticePanel::Active() {
    ShowObject();
    overrideBack = false;
}

} // namespace game
