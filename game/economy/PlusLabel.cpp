/*
 * Builds the text of a counter's change label and animates it frame by frame. The pop runs in
 * three loops: fade in, pulse, fade out. They share `target` and the colour `c`, which `step`
 * applies, and the sequence ends early once the label is gone.
 */
#include "game/economy/PlusLabel.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

std::string PlusLabel(int amount, std::string_view spriteTag) {
    // to_string writes the minus of a negative amount itself; zero gets no sign.
    std::string label = amount > 0 ? "+" : "";
    label += std::to_string(amount);
    label += spriteTag;
    return label;
}

engine::Sequence PopPlusLabel(engine::Ref<engine::Text> label, float pulseEnd, bool collapse) {
    engine::Text* plus = label.Get();
    if (!plus) co_return;
    engine::Color c = plus->GetColor();
    c.a = 0;
    plus->SetColor(c);
    engine::Vector3 target{1, 1, 1};
    plus->transform->SetLocalScale({0, 0, 1});
    // The label may go with its counter between frames: every step looks it up again.
    auto step = [&](float k, bool tint) {
        engine::Text* text = label.Get();
        if (!text) return false;
        engine::Transform* t = text->transform;
        t->SetLocalScale(engine::Mathf::Lerp(t->LocalScale(), target, k));
        if (tint) text->SetColor(c);
        return true;
    };
    // Each frame closes a quarter of the gap (0.25, 0.44, 0.58), which nears 1 without landing on
    // it, hence the cut-off at 0.98, passed on the 14th frame.
    while (c.a < 0.98f) {
        c.a = engine::Mathf::Lerp(c.a, 1, 0.25f);
        if (!step(0.25f, true)) co_return;
        co_await engine::NextFrame();
    }
    float s = label.Get() ? label.Get()->transform->LocalScale().x : 1;
    for (float a = 0; a < pulseEnd; a += 0.06981317f) {
        if (!step(0.25f, false)) co_return;
        target.x = target.y = s + std::sin(a) / 10;
        co_await engine::NextFrame();
    }
    target.x = target.y = 1.5f;
    while (c.a > 0.02f) {
        c.a = engine::Mathf::Lerp(c.a, 0, 0.2f);
        if (!step(0.25f, true)) co_return;
        co_await engine::NextFrame();
    }
    c.a = 0;
    if (engine::Text* text = label.Get()) {
        text->SetColor(c);
        if (collapse) text->transform->SetLocalScale({0, 0, 0});
    }
}

} // namespace game
