/*
 * Holds the registered animators and advances them all by the frame's scaled and unscaled time.
 * Add and Remove edit `animators`, while Animate walks the separate `walking` copy, whose storage
 * is reused from call to call.
 */
#include "engine/ui/detail/AnimatorSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Guard.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
AnimatorSystem* current = nullptr;
}

AnimatorSystem::AnimatorSystem() {
    current = this;
    animators.reserve(64);
    walking.reserve(64);
}

AnimatorSystem::~AnimatorSystem() {
    if (current == this) current = nullptr;
}

AnimatorSystem* AnimatorSystem::Get() {
    if (current) return current;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* existing = engine->GetSystem<AnimatorSystem>()) return current = existing;
    auto made = std::make_unique<AnimatorSystem>();
    AnimatorSystem* system = made.get();
    engine->AdoptSystem(std::move(made));
    // `current` was set by the constructor, so the UI system's own request for the animators finds
    // this instance.
    UISystem::Get(); // and the rest of the UI's systems with it
    return system;
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(animators.begin(), animators.end(), animator) == animators.end())
        animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    std::erase(animators, animator);
}

void AnimatorSystem::Animate() {
    float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // Events may show, hide or destroy animators: walk a copy, skipping those gone meanwhile.
    walking.assign(animators.begin(), animators.end());
    for (Animator* a : walking) {
        // Compares pointers only, so an animator destroyed earlier in the walk is never
        // dereferenced. One added during the walk is not in the copy and first advances at the
        // next call.
        if (std::find(animators.begin(), animators.end(), a) == animators.end()) continue;
        Guarded(*a, "Animate", [&] { a->Advance(scaled, unscaled); });
    }
}

} // namespace engine
