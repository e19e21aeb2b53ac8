/*
 * Writes a message and title into the box and opens it through Panel's Show. The two shortcuts go
 * through SetUp with its default title.
 */
#include "game/ui/MessagePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/base/PanelsShown.h"
#include "game/ui/UiHooks.h"

namespace game {

MessagePanel::MessagePanel() {
    // Panel's OnEnable and OnDisable read this, so it is set before the object can first be
    // enabled.
    shownFlag = PanelsShown::Message;
}

void MessagePanel::Describe(engine::ComponentTypeBuilder<MessagePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, messageText, titleText);
    ENGINE_METHODS(b, ShowComingSoon, ShowMessage);
}

void MessagePanel::PostInit() {
    ClaimInstance(this);
}

void MessagePanel::SetUp(std::string message, std::string title, bool overrideBack) {
    if (title == "MESSAGE") title = UiHooks::Localize("/Common/MessageText");
    // Fonts follow the text's language by name here; there is no material to swap.
    if (auto* text = messageText.Get()) text->SetText(std::move(message));
    if (auto* text = titleText.Get()) text->SetText(std::move(title));
    // Has to come before Show: Panel::Active hands it to the back stack and then clears it.
    this->overrideBack = overrideBack;
    Show();
}

void MessagePanel::ShowComingSoon() {
    SetUp(UiHooks::Localize("/Common/ComingSoonText"));
}

void MessagePanel::ShowMessage(std::string message) {
    SetUp(std::move(message));
}

} // namespace game
