/*
 * Gives a mechanism's sprites the colour and symbol of whatever it is linked to. Start asks
 * FindLook for the look, which climbs from this object through its parents and turns the first
 * linked component into a colour and symbol name. The sprites are then tinted and the symbol
 * loaded by name. This happens once, at Start, so a link changed later does not repaint them.
 */
#include "game/mechanisms/ColorMark.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/ColorType.h"
#include "game/mechanisms/CardDoor.h"
#include "game/mechanisms/ColorMarked.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/HeroMarked.h"
#include "game/mechanisms/HideDoor.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/LadderButton.h"
#include "game/mechanisms/Lever.h"
#include "game/mechanisms/LeverButton.h"
#include "game/mechanisms/TriggerableObject.h"

namespace game {

void ColorMark::Describe(engine::ComponentTypeBuilder<ColorMark>& b) {
    ENGINE_FIELDS(b, tinted, symbol);
}

// Ids other than -1, 0 and 1 get a grey circle, so an unexpected id still yields a usable look.
ColorMark::Look ColorMark::HeroLook(int heroId) {
    // The heroes' body colours, so a hero's key, door and water read as its own.
    switch (heroId) {
    case -1:
        return {engine::Color(0.16f, 0.13f, 0.20f), "skull"};
    case 0:
        return {engine::Color(0.851f, 0.310f, 0.239f), "circle"};
    case 1:
        return {engine::Color(0.239f, 0.498f, 0.851f), "square"};
    default:
        return {engine::Color(0.6f, 0.6f, 0.6f), "circle"};
    }
}

std::string ColorMark::SymbolPath(const std::string& symbolName) {
    return "sprites/mechanisms/symbol_" + symbolName;
}

// Nearness comes before kind: every check runs on one object before its parent is tried. On a
// single object the order of the checks decides. A mark under a key with `id` 1, for example,
// climbs to the key and gets the blue square. `out` is untouched when nothing is found.
bool ColorMark::FindLook(Look& out) const {
    auto colorLook = [&out](ColorType type) {
        ColorTypeLook look = LookOf(type);
        out = {look.color, look.symbolName};
        return true;
    };
    for (const engine::Transform* t = transform; t; t = t->Parent()) {
        const engine::GameObject* go = t->gameObject;
        if (auto* c = go->GetComponent<LeverButton>()) return colorLook(c->type);
        if (auto* c = go->GetComponent<LadderButton>()) return colorLook(c->type);
        if (auto* c = go->GetComponent<Lever>()) return colorLook(c->type);
        if (auto* c = go->GetComponent<CardDoor>()) return colorLook(c->color);
        if (auto* c = go->GetComponent<TriggerableObject>()) return colorLook(c->type);
        if (auto* c = go->GetComponent<ColorMarked>()) return colorLook(c->MarkedColor());
        if (auto* c = go->GetComponent<Key>()) return out = HeroLook(c->id), true;
        if (auto* c = go->GetComponent<Door>()) return out = HeroLook(c->id), true;
        if (auto* c = go->GetComponent<HideDoor>()) return out = HeroLook(c->type), true;
        if (auto* c = go->GetComponent<HeroMarked>()) return out = HeroLook(c->MarkedHero()), true;
    }
    return false;
}

void ColorMark::Start() {
    Look look;
    if (!FindLook(look)) {
        engine::Log::Warning("ColorMark ", gameObject->name, ": no linked mechanism to colour");
        return;
    }
    for (auto& r : tinted)
        if (auto* sr = r.Get()) {
            // The look brings its own alpha, so the sprite's is put back: a part drawn at 0.5
            // stays half transparent.
            float alpha = sr->color.a;
            sr->color = look.color;
            sr->color.a = alpha;
        }
    if (auto* sr = symbol.Get()) {
        // A name such as "circle" loads "sprites/mechanisms/symbol_circle"; if that fails, the
        // symbol keeps the sprite it had.
        auto sprite = engine::Sprite::Load(SymbolPath(look.symbolName));
        if (sprite)
            sr->sprite = sprite;
        else
            engine::Log::Warning("ColorMark: no symbol sprite ", look.symbolName);
    }
}

} // namespace game
