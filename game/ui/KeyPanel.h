#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct KeyTaken;

// The HUD's key slots, one per hero id: a picked-up key flies to its slot and shows there
// until it is handed to a prison.
class KeyPanel : public engine::Component, public engine::FirstWinsSingleton<KeyPanel> {
public:
    std::vector<engine::Ref<engine::GameObject>> keys;

    static void Describe(engine::ComponentTypeBuilder<KeyPanel>& b);

    void Awake() override;
    void OnDestroy() override;

    // Slot `index`'s transform, or null (logged) for a slot that does not exist.
    engine::Transform* GetTarget(int index) const;
    // Hides every slot and shows the panel.
    void SetUp();
    void SetActive(bool active);
    void SetKey(int index, bool active = true);

private:
    void OnKeyTaken(const KeyTaken& e);
};

} // namespace game
