#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The no-connection message box of the loading scene. It stands outside the back stack and
// plays no sounds: it shows before the rest of the game exists.
class MessagePanel2 : public Panel, public engine::LastWinsSingleton<MessagePanel2> {
public:
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> retryText;

    // The retry label comes from remote configuration: at most this many characters show.
    static constexpr size_t kMaxRetryLabel = 24;

    static void Describe(engine::ComponentTypeBuilder<MessagePanel2>& b);

    void SetUp(std::string message, std::string title = "NO INTERNET", bool overrideBack = false);
    void ShowMessage(std::string message);

    // The remote label as shown: one line of plain characters, cut to kMaxRetryLabel.
    static std::string RetryLabel(std::string_view stored);

    void Show() override;
    void Active() override;
    void Hide() override;
    void Deactive() override;
    void Close() override;
    void PostInit() override;
};

} // namespace game
