#pragma once

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Engine;
class Transform;

namespace detail {
// How a fade reads and writes the alpha of a component type: an alpha of its own (canvas
// groups), or the alpha of its colour (sprites, images, texts), through accessors where the
// type has them so that its own change tracking runs.
template <typename T> float ReadAlpha(Component& c) {
    T& t = static_cast<T&>(c);
    if constexpr (requires { t.Alpha(); })
        return t.Alpha();
    else if constexpr (requires { t.alpha; })
        return t.alpha;
    else if constexpr (requires { t.GetColor().a; })
        return t.GetColor().a;
    else
        return t.color.a;
}
template <typename T> void WriteAlpha(Component& c, float alpha) {
    T& t = static_cast<T&>(c);
    if constexpr (requires { t.SetAlpha(alpha); })
        t.SetAlpha(alpha);
    else if constexpr (requires { t.alpha = alpha; })
        t.alpha = alpha;
    else if constexpr (requires { t.SetColor(t.GetColor()); }) {
        auto color = t.GetColor();
        color.a = alpha;
        t.SetColor(color);
    } else
        t.color.a = alpha;
}
template <typename T>
concept HasAlpha = std::derived_from<T, Component> && requires(T& t) {
    { ReadAlpha<T>(t) } -> std::convertible_to<float>;
};
} // namespace detail

// Moves, scales, rotates and fades over a duration with easing, after Update and the
// sequences each frame. Tweens live apart from sequences: stopping a component's sequences
// never ends a tween. A tween whose target is destroyed ends silently (no callback). Tweens
// sit in a pool, so a frame of running tweens allocates nothing.
class Tweens : public EngineSystem {
public:
    Tweens();
    ~Tweens() override;

    // The current engine's tweens, made and adopted on first use; null without an engine.
    static Tweens* Get();
    static Tweens* Get(Engine& engine);

    // World or local position, local scale. A null target logs and gives an inactive handle.
    Tween Move(Transform* target, Vector3 to, float duration);
    Tween MoveLocal(Transform* target, Vector3 to, float duration);
    Tween Scale(Transform* target, Vector3 to, float duration);
    // Local rotation about z to an angle in degrees, the shorter way round.
    Tween Rotate(Transform* target, float degrees, float duration);
    // Local rotation about z by an angle in degrees (more than a turn spins that many times).
    Tween RotateBy(Transform* target, float degrees, float duration);
    // Alpha of a sprite, image, text or canvas group (any component with a colour or alpha).
    template <detail::HasAlpha T> Tween Fade(T* target, float alpha, float duration) {
        return Fade(static_cast<Component*>(target), alpha, duration, &detail::ReadAlpha<T>,
                    &detail::WriteAlpha<T>);
    }
    // A value handed to `setter` each frame. With an owner, the tween ends silently when the
    // owner is destroyed (the setter usually reaches into it).
    Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                const Object* owner = nullptr);
    Tween Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter,
                 const Object* owner = nullptr);

    // Ends every tween of this target: the object itself, or any of its components when it is
    // a game object. With complete = true each jumps to its end and calls back. Returns how
    // many ended.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const { return activeCount; }

    void AfterUpdate() override;

private:
    friend class Tween;
    struct Record;
    Record* Find(const Tween& handle);
    static Tweens* FromSerial(uint32_t serial);
    void End(uint32_t index, bool complete);

    enum class Kind : uint8_t {
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        Alpha,
        Float,
        Vector
    };
    using AlphaGetter = float (*)(Component&);
    using AlphaSetter = void (*)(Component&, float);

    Tween Fade(Component* target, float alpha, float duration, AlphaGetter get, AlphaSetter set);
    Tween Make(Kind kind, const Object* target, const Object* targetObject, Vector3 to,
               float duration);
    void Begin(Record& r);
    // Writes the value at eased progress `p`; false when the target has gone.
    bool Apply(uint32_t index, float p);
    void Free(uint32_t index);

    std::vector<Record> records;
    std::vector<uint32_t> freeList;
    int activeCount = 0;
    uint32_t serial;
};

struct Tweens::Record {
    uint32_t generation = 1;
    bool live = false;
    bool started = false; // the delay is over and the start value was read
    bool unscaled = false;
    bool hasTarget = false;
    bool shortestAngle = false; // Rotate: the end angle is taken the shorter way from the start
    bool relative = false;      // RotateBy: the end value is start + to
    Kind kind = Kind::Float;
    Ease ease = Ease::OutQuad;
    uint64_t createdFrame = 0;
    float delay = 0;
    float duration = 0;
    double elapsed = 0; // including the delay; double so frame steps add up without drift
    ObjectId target;
    ObjectId targetObject; // the target's game object (kill by object)
    Vector3 from, to;      // floats and angles use x
    Vector3 fixedEuler;    // rotation: the x and y angles kept while z turns
    AlphaGetter getAlpha = nullptr;
    AlphaSetter setAlpha = nullptr;
    std::function<void(float)> floatSetter;
    std::function<void(Vector3)> vectorSetter;
    std::function<void()> onComplete;
};

} // namespace engine
