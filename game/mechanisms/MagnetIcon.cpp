/*
 * Drives a countdown label: Count picks between the expiry text and a formatted time, and a
 * missing text object is skipped.
 */
#include "game/mechanisms/MagnetIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void MagnetIcon::Describe(engine::ComponentTypeBuilder<MagnetIcon>& b) {
    ENGINE_FIELDS(b, timeText);
}

void MagnetIcon::SetActive(bool active) {
    gameObject->SetActive(active);
}

void MagnetIcon::Count(int totalTime) {
    if (totalTime <= 0) {
        if (engine::Text* text = timeText.Get()) text->SetText("Time Out");
        return;
    }
    UpdateTime(totalTime);
}

void MagnetIcon::UpdateTime(int totalTime) {
    if (engine::Text* text = timeText.Get()) text->SetText(Format(totalTime));
}

// Expects zero or more; Count deals with lower values itself. Minutes reach two digits at 600, so
// 599 gives "09:59" and 600 gives "10:00".
std::string MagnetIcon::Format(int totalTime) {
    int minutes = totalTime / 60, seconds = totalTime % 60;
    std::string text = totalTime >= 600 ? "" : "0";
    text += std::to_string(minutes);
    text += seconds > 9 ? ":" : ":0";
    text += std::to_string(seconds);
    return text;
}

} // namespace game
