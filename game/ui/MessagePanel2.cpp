/*
 * Fills the box with a message, a title and a stored retry label, then opens it. RetryLabel cleans
 * that label one UTF-8 character at a time, using CharacterLength to find where each ends. The
 * overrides call Panel's ShowObject, StartClosing and HideObject directly, so changes to the base
 * Show, Active and Hide do not reach this box.
 */
#include "game/ui/MessagePanel2.h"

#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"

namespace game {

void MessagePanel2::Describe(engine::ComponentTypeBuilder<MessagePanel2>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, messageText, titleText, retryText);
    ENGINE_METHODS(b, ShowMessage);
}

void MessagePanel2::PostInit() {
    ClaimInstance(this);
}

namespace {

// Bytes of the UTF-8 character starting at `i`, or 0 when it is not a well-formed one.
size_t CharacterLength(std::string_view s, size_t i) {
    // A lone continuation byte, C0 or C1 (overlong forms) and F5 upward (past the last code point)
    // cannot start a character and give 0.
    auto lead = static_cast<unsigned char>(s[i]);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // Tested before the loop reads ahead: E2 82 at the end of the text needs three bytes, has two,
    // and gives 0.
    if (length == 0 || i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

} // namespace

std::string MessagePanel2::RetryLabel(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    size_t characters = 0;
    // The index moves by bytes while the limit counts characters, so a cut never splits one. The
    // bytes 'A', FF, line feed, 'B' come out as "A B", three characters.
    for (size_t i = 0; i < stored.size() && characters < kMaxRetryLabel;) {
        size_t length = CharacterLength(stored, i);
        if (length == 0) {
            ++i; // a broken byte shows as nothing
            continue;
        }
        auto lead = static_cast<unsigned char>(stored[i]);
        if (length == 1 && (lead < 0x20 || lead == 0x7F))
            out += ' '; // line breaks and controls would wreck a one-line label
        else
            out.append(stored.substr(i, length));
        ++characters;
        i += length;
    }
    return out;
}

void MessagePanel2::SetUp(std::string message, std::string title, bool overrideBack) {
    if (auto* text = messageText.Get()) text->SetText(std::move(message));
    if (auto* text = titleText.Get()) text->SetText(std::move(title));
    if (auto* text = retryText.Get()) {
        // Remote text: tags show as written, never as markup.
        text->richText = false;
        text->SetText(RetryLabel(PrefInfo::kPopUpInternet.Get()));
    }
    this->overrideBack = overrideBack;
    Show();
}

void MessagePanel2::ShowMessage(std::string message) {
    SetUp(std::move(message));
}

void MessagePanel2::Show() {
    Active();
}

void MessagePanel2::Active() {
    ShowObject();
    overrideBack = false;
}

void MessagePanel2::Hide() {
    // Deactive follows from the closing clip, or at once when there is no closing animation.
    StartClosing();
}

void MessagePanel2::Deactive() {
    HideObject();
}

void MessagePanel2::Close() {
    // Panel::OnBack also ends here, so the event is logged for that route too.
    Hide();
    engine::Services::Analytics().LogEvent("NoConnection_TryAgain");
}

} // namespace game
