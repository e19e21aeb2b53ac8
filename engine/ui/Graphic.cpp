/*
 * Gives drawn UI elements a rectangle, a default hit test and native sizing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(ComponentTypeBuilder<Graphic>& b) {
    ENGINE_FIELDS(b, color, raycastTarget);
    ENGINE_METHODS(b, SetNativeSize);
}

void Graphic::Awake() {
    if (!Rect()) gameObject->AddComponent<RectTransform>();
}

RectTransform* Graphic::Rect() const {
    return FindUIComponent<RectTransform>(*gameObject);
}

bool Graphic::HitLocal(Vector2 local) const {
    RectTransform* rect = Rect();
    // Without a rectangle the element takes no pointers.
    return rect && rect->GetRect().Contains(local.x, local.y);
}

void Graphic::SetNativeSize() {
    Vector2 size = PreferredSize();
    // The default PreferredSize() is zero, meaning no native size, so such elements keep their
    // current one.
    if (size.x <= 0 || size.y <= 0) return;
    if (RectTransform* rect = Rect()) {
        // Native size means what the element covers, whatever its anchors stretch.
        rect->SetAnchorMax(rect->AnchorMin());
        // Both anchors now coincide, which makes the size delta the full size.
        rect->SetSizeDelta(size);
    }
}

} // namespace engine
