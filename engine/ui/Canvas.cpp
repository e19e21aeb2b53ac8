/*
 * Keeps a screen canvas sized and placed for the current screen, and converts between its world
 * space and screen pixels. Nested canvases defer to the topmost one, found by walking the parents
 * and cached per layout stamp. UpdatePlacement() settles the mode first, then writes size, scale
 * and position to the transform; world space canvases are left as content set them. Both
 * conversions go through the same camera choice, so drawing and pointer lookups agree on which
 * camera sees the canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

Canvas::Canvas() {
    kind = uint8_t(kKind);
    // Elements below look for the nearest canvas, and canvases for the topmost.
    RectTransform::InputsChanged();
}

// Other canvases may hold this one as their cached root, so its end is announced just as its
// creation is.
Canvas::~Canvas() {
    RectTransform::InputsChanged();
}

void Canvas::Describe(ComponentTypeBuilder<Canvas>& b) {
    ENGINE_FIELDS(b, renderMode, worldCamera, planeDistance, sortingOrder, scaleMode,
                  referenceResolution, matchWidthOrHeight, scaleFactor);
}

void Canvas::Awake() {
    if (!FindUIComponent<RectTransform>(*gameObject)) gameObject->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Get()) ui->RemoveCanvas(this);
}

RectTransform* Canvas::Rect() const {
    return FindUIComponent<RectTransform>(*gameObject);
}

const Canvas* Canvas::Root() const {
    uint64_t now = RectTransform::LayoutStamp();
    // The cached root serves while the stamp stands, unless it is another canvas already being
    // destroyed. A canvas that is its own root skips that test.
    if (rootStamp == now && !(root != this && root->state.destroying)) return root;
    root = this;
    // The walk goes on to the top instead of stopping at the first hit, so the last canvas found
    // wins: with A above B above this one, root becomes B and then A.
    for (Transform* t = transform->Parent(); t; t = t->Parent())
        if (auto* c = FindUIComponent<Canvas>(*t->gameObject)) root = c;
    rootStamp = now;
    return root;
}

bool Canvas::IsRootCanvas() const {
    return Root() == this;
}

Canvas* Canvas::RootCanvas() {
    return const_cast<Canvas*>(Root());
}

CanvasRenderMode Canvas::EffectiveMode() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera && !worldCamera.Get())
        return CanvasRenderMode::ScreenSpaceOverlay;
    return renderMode;
}

Camera* Canvas::RenderCamera() const {
    switch (EffectiveMode()) {
    case CanvasRenderMode::ScreenSpaceOverlay:
        return nullptr;
    case CanvasRenderMode::ScreenSpaceCamera:
        // Not null here: without a camera EffectiveMode() has already answered overlay.
        return worldCamera.Get();
    case CanvasRenderMode::WorldSpace:
        return worldCamera.Get() ? worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    // UpdatePlacement() divides by this result, so a zero or negative factor becomes 1.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // At least one pixel a side keeps the logarithms below finite when the screen reports no size.
    // The whole screen is measured, even for a camera canvas.
    float w = float(std::max(1, Screen::Width())), h = float(std::max(1, Screen::Height()));
    float refW = referenceResolution.x > 0 ? referenceResolution.x : 1080;
    float refH = referenceResolution.y > 0 ? referenceResolution.y : 1920;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space: halfway between "twice as wide" and "half as tall" is 1.
    float logW = std::log2(w / refW), logH = std::log2(h / refH);
    // On a 2160x1920 screen with the default 1080x1920 reference, logW is 1 and logH is 0: match 0
    // gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Affine2 Canvas::WorldToScreen() const {
    if (!IsRootCanvas()) return Root()->WorldToScreen();
    if (Camera* camera = RenderCamera()) {
        // Where the origin and the two unit points land on screen fixes the whole affine map. They
        // are taken at z 0, so the canvas's depth does not enter it.
        Vector2 o = camera->WorldToScreenPoint({0, 0, 0});
        Vector2 x = camera->WorldToScreenPoint({1, 0, 0});
        Vector2 y = camera->WorldToScreenPoint({0, 1, 0});
        return Affine2::FromPoints(o, x, y);
    }
    // Overlay: its world is the screen's pixels.
    return {};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (!IsRootCanvas()) return Root()->ScreenToWorld(screen);
    if (Camera* camera = RenderCamera()) {
        Vector3 w = camera->ScreenToWorldPoint(screen);
        // The camera supplies x and y; the canvas's own z puts the point on its plane.
        return {w.x, w.y, transform->Position().z};
    }
    return {screen.x, screen.y, 0};
}

// For an overlay on a 1440x2560 screen with default settings the scale is 4/3, so the rectangle
// becomes 1080x1920 units, scaled by (1.33, -1.33, 1) and centred at (720, 1280).
void Canvas::UpdatePlacement() {
    if (!IsRootCanvas()) return;
    RectTransform* rect = Rect();
    if (!rect) return;
    CanvasRenderMode mode = EffectiveMode();
    if (mode == CanvasRenderMode::WorldSpace) return; // placed and sized by content
    float scale = ScaleFactor();
    Vector2 pixels{float(std::max(1, Screen::Width())), float(std::max(1, Screen::Height()))};
    Vector3 centre{pixels.x * 0.5f, pixels.y * 0.5f, 0};
    float worldPerCanvasUnit = scale;
    // Canvas units count up; an overlay's world is screen pixels, which count down.
    float flip = -1;
    if (mode == CanvasRenderMode::ScreenSpaceCamera) {
        flip = 1;
        // EffectiveMode() reports this mode only when the camera exists, so it needs no null
        // check.
        Camera* camera = worldCamera.Get();
        engine::Rect view = camera->PixelRect();
        pixels = {std::max(1.0f, view.width), std::max(1.0f, view.height)};
        engine::Rect world = camera->WorldView();
        Vector3 camPos = camera->transform->Position();
        centre = {world.x + world.width * 0.5f, world.y + world.height * 0.5f,
                  camPos.z + planeDistance};
        // World units per pixel times pixels per canvas unit. With a view 10 units and 1920 pixels
        // high at scale 2, the canvas is 960 units high and each is 10/960 of a world unit, which
        // fills the view exactly.
        worldPerCanvasUnit = scale * world.height / pixels.y;
    }
    // With both anchors on one point nothing stretches, so the size delta is the size itself; the
    // centred pivot lets `centre` serve as the position.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({pixels.x / scale, pixels.y / scale});
    Transform* parent = transform->Parent();
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // The parent's scale is divided out so the canvas ends up at the intended world scale. A
    // parent flattened to 0 on an axis leaves the value undivided instead of infinite.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    Vector3 localScale{safeDiv(worldPerCanvasUnit, parentScale.x),
                       safeDiv(flip * worldPerCanvasUnit, parentScale.y), 1};
    // This runs every frame, so each value is compared first and an unchanged canvas writes
    // nothing to its transform.
    if (transform->LocalScale() != localScale) transform->SetLocalScale(localScale);
    if (transform->Position() != centre) transform->SetPosition(centre);
    if (transform->Rotation() != Quaternion::Identity()) transform->SetRotation({});
}

} // namespace engine
