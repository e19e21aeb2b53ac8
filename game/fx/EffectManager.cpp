/*
 * Hands out reusable effects from numbered pools and plays the firework shows. Get looks for a
 * free effect in the slot's pool and clones the slot's template when there is none; Play then
 * activates what Get returned. The pools are built once, by Start or by the first Get, whichever
 * comes first. An effect is never handed back: it counts as free again as soon as its own IsUsing
 * says so.
 */
#include "game/fx/EffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/EffectAbstract.h"
#include "game/fx/SoundManager.h"

#include <cmath>

namespace game {

void EffectManager::Describe(engine::ComponentTypeBuilder<EffectManager>& b) {
    ENGINE_FIELDS(b, templates, fireworks, fireworks2, fireworks3);
    ENGINE_METHODS(b, PlayFireWork, PlayFireWork2, PlayFireWork3);
}

void EffectManager::Awake() {
    ClaimInstance(this);
}

void EffectManager::StartFirework(int index) {
    EffectManager* effects = Instance.Get();
    if (!effects) return;
    // Any other index, 1 included, starts nothing.
    if (index == 0) effects->PlayFireWork();
    if (index == 2) effects->PlayFireWork2();
    if (index == 3) effects->PlayFireWork3();
}

void EffectManager::OnDestroy() {
    ReleaseInstance(this);
}

void EffectManager::Start() {
    ClaimInstance(this);
    BuildPools();
}

void EffectManager::BuildPools() {
    if (built) return;
    // Set before the cloning, so a Get that comes ahead of Start builds the pools and Start then
    // leaves them as they are.
    built = true;
    // One pool per template, empty ones included, so an index Get has checked against list also
    // fits templates as long as that keeps its size.
    list.assign(templates.size(), {});
    for (size_t slot = 0; slot < templates.size(); ++slot) {
        engine::GameObject* original = templates[slot].Get();
        if (!original) continue; // an empty slot keeps its number
        // Templates stay out of the scene's play; only their clones are handed out.
        original->SetActive(false);
        engine::GameObject* clone = engine::Instantiate(original, transform);
        EffectAbstract* effect = clone ? clone->GetComponent<EffectAbstract>() : nullptr;
        if (!effect) {
            engine::Log::Error("EffectManager: the template of slot ", slot, " (", original->name,
                               ") is not an effect");
            if (clone) engine::Destroy(clone);
            continue;
        }
        clone->SetActive(false);
        list[slot].reserve(4);
        list[slot].push_back(effect);
    }
}

EffectAbstract* EffectManager::Get(int type) {
    BuildPools();
    if (type < 0 || size_t(type) >= list.size()) {
        engine::Log::Error("EffectManager: no effect slot ", type);
        return nullptr;
    }
    auto& pool = list[size_t(type)];
    // The first effect that is not busy is taken. A reference that yields null is passed over but
    // not removed, so PoolSize still counts it.
    for (auto& ref : pool)
        if (EffectAbstract* effect = ref.Get(); effect && !effect->IsUsing()) return effect;
    engine::GameObject* original = templates[size_t(type)].Get();
    if (!original) {
        engine::Log::Error("EffectManager: slot ", type, " has no template");
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate(original, transform);
    EffectAbstract* effect = clone ? clone->GetComponent<EffectAbstract>() : nullptr;
    if (!effect) {
        engine::Log::Error("EffectManager: the template of slot ", type, " is not an effect");
        return nullptr;
    }
    // Handed out hidden, like the clone made in BuildPools; showing it is left to the effect's own
    // Active, as FirePS does.
    clone->SetActive(false);
    pool.push_back(effect);
    return effect;
}

bool EffectManager::Play(int type, engine::Vector3 pos) {
    EffectAbstract* effect = Get(type);
    if (!effect) return false;
    effect->Active(pos);
    return true;
}

size_t EffectManager::PoolSize(int type) const {
    return type >= 0 && size_t(type) < list.size() ? list[size_t(type)].size() : 0;
}

void EffectManager::Update() {
    sinValue = std::sin(a);
    // A fixed step per frame, not per second: 2 pi / 0.15707964 is 40, so the wave repeats about
    // every 40 frames and runs faster at a higher frame rate.
    a += 0.15707964f;
    if (a >= 2 * float(M_PI)) a = 0;
}

void EffectManager::PlayShow(const std::vector<engine::Ref<engine::ParticleSystem>>& show,
                             bool sound) {
    // A show without particles (content not set) is still heard.
    if (sound)
        if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySFX(SFX::firework, 1);
    // The first entry decides for the whole show: if it is null, the later ones do not play
    // either.
    engine::ParticleSystem* first = show.empty() ? nullptr : show.front().Get();
    if (!first) return;
    if (engine::Transform* parent = first->transform->Parent()) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            engine::Vector3 at = camera->transform->Position();
            parent->SetPosition({at.x, at.y, 0});
        }
        // The parent is moved and shown before the systems below it are told to play, so the show
        // starts in view of the camera.
        parent->gameObject->SetActive(true);
    }
    for (auto& ref : show)
        if (auto* ps = ref.Get()) ps->Play();
}

void EffectManager::PlayFireWork() {
    PlayShow(fireworks, false);
}

void EffectManager::PlayFireWork2() {
    PlayShow(fireworks2, true);
}

void EffectManager::PlayFireWork3() {
    PlayShow(fireworks3, true);
}

} // namespace game
