/*
 * Pops a number up by scale: it grows in, holds for a second and shrinks away. SetUp writes the
 * text and switches the object on, Update steps through the phases, and OnDisable returns to
 * Hidden so that the next SetUp plays from the start.
 */
#include "game/fx/DamagePopUpText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/WorldText.h"

#include <charconv>

namespace game {

void DamagePopUpText::Describe(engine::ComponentTypeBuilder<DamagePopUpText>& b) {
    ENGINE_FIELDS(b, text);
}

void DamagePopUpText::Awake() {
    if (!text) text = GetComponent<engine::WorldText>();
    if (auto* t = text.Get()) t->text.reserve(32);
}

void DamagePopUpText::SetUp(int damage, int multiply) {
    char buffer[24];
    char* at = buffer;
    int shown = damage;
    // Damage 5 shows "+5" with multiply 1 but "X3" with multiply 3; damage -5 with multiply 1
    // shows "-5", its sign coming from the number itself.
    if (multiply > 1) {
        if (damage > 0) *at++ = 'X';
        shown = multiply;
    } else if (damage > 0) {
        *at++ = '+';
    }
    at = std::to_chars(at, buffer + sizeof buffer, shown).ptr;
    if (auto* t = text.Get()) t->text.assign(buffer, size_t(at - buffer));
    timer = 1;
    if (phase != Phase::Hidden) return; // showing: the new text holds for another second
    gameObject->SetActive(true);
    phase = Phase::Growing;
    scale = 0;
    transform->SetLocalScale({0, 0, 0});
}

void DamagePopUpText::Update() {
    switch (phase) {
    case Phase::Hidden:
        return;
    case Phase::Growing:
        transform->SetLocalScale({scale, scale, 0});
        // Covers a fifth of the remaining gap per frame, which nears 1 without landing on it;
        // hence the 0.98 cutoff, passed after 18 frames.
        scale += (1 - scale) * 0.2f;
        if (scale >= 0.98f) phase = Phase::Holding;
        return;
    case Phase::Holding:
        timer -= engine::Time::DeltaTime();
        if (timer <= 0) phase = Phase::Shrinking;
        return;
    case Phase::Shrinking:
        // Loses a quarter per frame and so needs a cutoff above zero too.
        scale -= scale * 0.25f;
        transform->SetLocalScale({scale, scale, 0});
        if (scale <= 0.02f) {
            phase = Phase::Hidden;
            gameObject->SetActive(false);
        }
        return;
    }
}

void DamagePopUpText::OnDisable() {
    phase = Phase::Hidden;
    if (auto* t = text.Get()) t->text.clear();
}

} // namespace game
