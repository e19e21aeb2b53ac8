#include "game/fx/CoinSparkEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/WorldText.h"

#include <charconv>

namespace game {

void CoinSparkEffect::Describe(engine::ComponentTypeBuilder<CoinSparkEffect>& b) {
    b.Inherit<EffectAbstract>();
    ENGINE_FIELDS(b, otherPS, text, c);
}

void CoinSparkEffect::Awake() {
    _transform = transform;
    // Room for the longest pop-up text, so a play never grows it.
    if (auto* t = text.Get()) t->text.reserve(64);
}

void CoinSparkEffect::Begin(engine::Vector3 pos) {
    _transform = transform;
    isUsing = true;
    _transform->SetPosition(pos);
    // Only the first play switches the object on; later ones just show the text again, since
    // switching objects on and off costs allocations on every coin.
    if (!gameObject->ActiveSelf()) gameObject->SetActive(true);
}

void CoinSparkEffect::StartDisplay() {
    if (auto* t = text.Get()) {
        t->transform->SetLocalScale({1, 1, 1});
        t->SetAlpha(c.a);
    }
    framesLeft = kShowFrames;
}

void CoinSparkEffect::Active(engine::Vector3 pos) {
    Begin(pos);
    if (text) StartDisplay();
}

void CoinSparkEffect::Active(engine::Vector3 pos, int amount) {
    char buffer[16];
    char* at = buffer;
    if (amount > 0) *at++ = '+';
    at = std::to_chars(at, buffer + sizeof buffer, amount).ptr;
    Active(pos, std::string_view(buffer, size_t(at - buffer)));
}

void CoinSparkEffect::Active(engine::Vector3 pos, std::string_view amount) {
    Begin(pos);
    if (auto* t = text.Get()) {
        t->text.assign(amount);
        StartDisplay();
    }
}

void CoinSparkEffect::Active(engine::GameObject* parent) {
    if (parent) transform->SetParent(parent->transform, false);
    gameObject->SetActive(true);
}

void CoinSparkEffect::Active(engine::SpriteRenderer* sr) {
    for (auto& other : otherPS)
        if (auto* p = other.Get()) p->SetShapeSprite(sr);
}

void CoinSparkEffect::Active(engine::Vector3 pos, engine::Color color) {
    EffectAbstract::Active(pos, color);
}

void CoinSparkEffect::Active(engine::Vector3 pos, engine::Vector3 direction) {
    EffectAbstract::Active(pos, direction);
}

bool CoinSparkEffect::IsShowing() const {
    const engine::WorldText* t = text.Get();
    return gameObject->ActiveInHierarchy() && t && t->Alpha() > 0;
}

void CoinSparkEffect::Update() {
    if (framesLeft <= 0) return;
    if (--framesLeft > 0) return;
    isUsing = false;
    if (auto* t = text.Get()) t->SetAlpha(0); // hidden, still switched on for the next play
}

} // namespace game
