/*
 * Gives drawable components their shared behaviour: sorting layer lookup, a fallback material,
 * type registration, and the maths from a local rectangle to world bounds. The layer index is
 * cached against the version of the SortingLayers list. Awake and OnEnable both feed a static type
 * list, which IsRendererType searches. WorldBoundsOf reads renderState.pose rather than the
 * transform, so the pose has to be filled in first.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/detail/RenderAssets.h"

#include <algorithm>

namespace engine {

Renderer::~Renderer() {
    // The system keeps raw pointers to renderers, so a destroyed one must be taken out; a null
    // system means there is nothing to undo.
    if (renderState.system) renderState.system->RemoveRenderer(this);
}

void Renderer::Describe(ComponentTypeBuilder<Renderer>& b) {
    RenderAssets::RegisterLoaders();
    b.Property<std::string>("sortingLayerName", &Renderer::SortingLayerName,
                            &Renderer::SetSortingLayerName);
    ENGINE_FIELDS(b, sortingOrder, material);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    sortingLayerName = name;
    // Marks the cached index stale, so SortingLayerIndex() looks the new name up when the list's
    // version is not 0.
    sortingLayerVersion = 0;
}

int Renderer::SortingLayerIndex() const {
    if (sortingLayerVersion != SortingLayers::Version()) {
        // Stored before the lookup, so an unknown name warns once per list version instead of on
        // each call.
        sortingLayerVersion = SortingLayers::Version();
        sortingLayerIndex = SortingLayers::IndexOf(sortingLayerName);
        if (sortingLayerIndex < 0) {
            Log::Warning(TypeName(), " on \"", gameObject ? gameObject->name : std::string(),
                         "\": no sorting layer \"", sortingLayerName, "\"; using Default");
            sortingLayerIndex = SortingLayers::DefaultIndex();
        }
    }
    return sortingLayerIndex;
}

const Material& Renderer::EffectiveMaterial() const {
    return material ? *material : *Material::Default();
}

namespace {
std::vector<const ComponentTypeInfo*>& RendererTypes() {
    static std::vector<const ComponentTypeInfo*> types;
    return types;
}
} // namespace

void Renderer::NoteType() {
    auto& types = RendererTypes();
    if (type && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

bool Renderer::IsRendererType(const ComponentTypeInfo* t) {
    for (const ComponentTypeInfo* known : RendererTypes())
        if (known == t) return true;
    return false;
}

void Renderer::Awake() {
    NoteType();
}

void Renderer::OnEnable() {
    NoteType();
}

Affine2 Renderer::LocalToWorld() const {
    // The world pose's x and y axes, dropped onto the plane: exact for any 3D rotation.
    Vector3 p = transform->Position();
    Quaternion q = transform->Rotation();
    Vector3 s = transform->LossyScale();
    // Scale is applied before rotation: x scale 2 turned 60 degrees about y gives ax.x = 1, a
    // sprite drawn half as wide.
    Vector3 ax = q * Vector3{s.x, 0, 0};
    Vector3 ay = q * Vector3{0, s.y, 0};
    return {ax.x, ax.y, ay.x, ay.y, p.x, p.y};
}

Rect Renderer::WorldBoundsOf(const Rect& local) const {
    const Affine2& m = renderState.pose;
    // All four corners are needed because the pose may rotate: a unit square turned 45 degrees has
    // bounds about 1.41 wide.
    Vector2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.XMax(), local.y}),
                          m.Apply({local.XMax(), local.YMax()}), m.Apply({local.x, local.YMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vector2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
