#pragma once

#include "engine/core/Ref.h"

namespace engine {

// Which of two live objects of a singleton type `Instance` names: the first one that claimed
// it (a later one stays unreachable, or removes itself), or the last one (a scene loaded later
// takes over).
enum class SingletonPolicy { FirstWins, LastWins };

// The one `Instance` of a component type, reached by other subsystems. The type claims it
// (usually in Awake) and releases it in OnDestroy; a release by an object that is not the
// instance changes nothing, so a duplicate going away never clears the live one. `Instance`
// reads as null once its object is destroyed.
template <typename T, SingletonPolicy Policy> class Singleton {
public:
    static inline Ref<T> Instance;

    static constexpr SingletonPolicy kPolicy = Policy;

protected:
    // Makes `self` the instance as the policy says; true when it is the instance afterwards.
    static bool ClaimInstance(T* self) {
        if constexpr (Policy == SingletonPolicy::FirstWins)
            if (T* current = Instance.Get(); current && current != self) return false;
        Instance = self;
        return true;
    }
    // Clears the instance only if it is still `self`.
    static void ReleaseInstance(const T* self) {
        if (Instance.Get() == self) Instance.Reset();
    }
    static bool IsInstance(const T* self) { return self && Instance.Get() == self; }
};

template <typename T> using FirstWinsSingleton = Singleton<T, SingletonPolicy::FirstWins>;
template <typename T> using LastWinsSingleton = Singleton<T, SingletonPolicy::LastWins>;

} // namespace engine
