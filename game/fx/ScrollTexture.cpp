#include "game/fx/ScrollTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace game {

void ScrollTexture::Describe(engine::ComponentTypeBuilder<ScrollTexture>& b) {
    ENGINE_FIELDS(b, material, speed, down);
}

void ScrollTexture::Start() {
    if (!ClaimInstance(this)) {
        engine::Log::Debug("ScrollTexture ", gameObject->name, ": another scroller runs, ",
                           "this one stays still");
        SetEnabled(false);
        return;
    }
    if (!material) engine::Log::Warning("ScrollTexture ", gameObject->name, ": no material");
}

void ScrollTexture::Update() {
    if (auto* m = material.get())
        m->SetTextureOffset(m->TextureOffset() + down * (speed * engine::Time::DeltaTime()));
}

void ScrollTexture::OnDisable() {
    // Only the registered scroller lets go of the place; a duplicate switching itself off
    // leaves the running one registered.
    ReleaseInstance(this);
}

} // namespace game
