/*
 * Steps an image through its sprites by frame time: the timer runs down from kStep, and the frame
 * after it reaches zero shows a sprite, advances the index and starts the wait again.
 */
#include "game/ui/SpecialSkinIcon.h"

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void SpecialSkinIcon::Describe(engine::ComponentTypeBuilder<SpecialSkinIcon>& b) {
    ENGINE_FIELDS(b, sprites, icon);
    ENGINE_STATE(b, timer, index);
}

void SpecialSkinIcon::Update() {
    if (timer > 0) {
        timer -= engine::Time::DeltaTime();
        return;
    }
    if (!sprites.empty())
        if (engine::Image* image = icon.Get())
            image->SetSprite(sprites[size_t(index) % sprites.size()]);
    index = index + 1 < 0 ? 0 : index + 1;
    timer = kStep;
}

} // namespace game
