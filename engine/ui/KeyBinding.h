#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class EventSystem;
class GameObject;

// Lets keys and controller buttons (names as in KeyNames.h) press a widget exactly as a finger
// would: the widget gets its down when a key goes down and its up, then its click, when the
// last held key comes up. It works while this component is active (so a hidden panel's keys do
// nothing), and, with `onlyWhenReachable`, only when a touch at the widget's centre would reach
// it, so a dimmer or a panel over the widget blocks its keys as it blocks fingers.
class KeyBinding final : public Component {
public:
    std::vector<std::string> keys;
    // The widget pressed; none: this object.
    Ref<GameObject> target;
    bool onlyWhenReachable = true;

    static void Describe(ComponentTypeBuilder<KeyBinding>& b);

    void SetKeys(std::vector<std::string> names);
    bool IsHeld() const { return held; }

    void OnEnable() override;
    void OnDisable() override;

    // The event system's turn, after pointers, each frame.
    void Poll(EventSystem& events);

private:
    void Resolve();
    GameObject* Target() const;
    bool Reachable(EventSystem& events, GameObject* widget) const;

    std::vector<int> codes;
    size_t resolvedFrom = size_t(-1); // keys.size() when codes were made
    int pointerId = 0;
    bool held = false;
};

} // namespace engine
