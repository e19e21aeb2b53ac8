#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The general message box: a title, a message and OK.
class MessagePanel : public Panel, public engine::LastWinsSingleton<MessagePanel> {
public:
    MessagePanel();
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> titleText;

    static void Describe(engine::ComponentTypeBuilder<MessagePanel>& b);

    // The title "MESSAGE" stands for the localized message title.
    void SetUp(std::string message, std::string title = "MESSAGE", bool overrideBack = false);
    void ShowComingSoon();
    // SetUp with only a message, for buttons in content.
    void ShowMessage(std::string message);

    void PostInit() override;
};

} // namespace game
