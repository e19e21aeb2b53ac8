#pragma once

#include "engine/core/ValueTraits.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <> struct EnumNames<ImageType> {
    static constexpr const char* const names[] = {"Simple", "Sliced", "Tiled", "Filled"};
    static constexpr int count = 4;
};
template <> struct EnumNames<FillMethod> {
    static constexpr const char* const names[] = {"Horizontal", "Vertical", "Radial360"};
    static constexpr int count = 3;
};

// A sprite (or, without one, a plain rectangle of its colour) stretched over its rectangle.
// Sliced keeps the sprite's borders at their size, Tiled repeats it, Filled shows only
// `fillAmount` of it: from the left (fillOrigin 0) or right (1), from the bottom (0) or top
// (1), or a radial sweep from the bottom (0), right (1), top (2) or left (3), clockwise or
// not. A sprite's pixels are canvas units (its world size times its pixels per unit), which is
// what SetNativeSize gives the rectangle.
class Image final : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Describe(ComponentTypeBuilder<Image>& b);

    void SetSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    void Draw(const UIDrawContext& context) override;
    Vector2 PreferredSize() const override;

    // The triangles in the rectangle's local space, rebuilt when what shapes them changed.
    const Mesh& GetMesh();

private:
    void Rebuild(const engine::Rect& rect);

    Mesh mesh, scratch;
    struct Key {
        engine::Rect rect;
        const Sprite* sprite = nullptr;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        float fillAmount = -1;
        int fillOrigin = 0;
        bool fillClockwise = true;
        bool preserveAspect = false;
        bool operator==(const Key&) const = default;
    } built;
};

} // namespace engine
