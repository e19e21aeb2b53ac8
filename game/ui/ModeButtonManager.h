#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class ModeButton;

// The home screen's row of challenge modes.
class ModeButtonManager : public engine::Component,
                          public engine::FirstWinsSingleton<ModeButtonManager> {
public:
    engine::Ref<engine::Transform> holder;
    std::vector<engine::Ref<ModeButton>> buttons;

    static void Describe(engine::ComponentTypeBuilder<ModeButtonManager>& b);

    void Awake() override;
    void OnDestroy() override;

    // Finds the mode buttons under `holder`, once.
    void SetUp();
    // Every button reads its mode's progress again.
    void Refresh();
    // Plays on in mode `mode` from its progress.
    void OnSelected(int mode);

private:
    bool isSetUp = false;
};

} // namespace game
