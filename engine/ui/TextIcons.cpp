/*
 * Hands the sprites set in content to the sheet Text shares; the last component to wake wins.
 */
#include "engine/ui/TextIcons.h"

#include "engine/content/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

void TextIcons::Describe(ComponentTypeBuilder<TextIcons>& b) {
    ENGINE_FIELDS(b, sprites);
}

void TextIcons::Awake() {
    Text::SetDefaultSpriteSheet(sprites);
}

} // namespace engine
