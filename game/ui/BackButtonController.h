#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/IBack.h"

#include <vector>

namespace game {

// The back key (Escape, the phone's back key): closes the panel opened last. Each opening
// blocks the key for a second, so a press meant for the screen below does not close the new
// panel at once; presses closer than timeBetweenBack count once.
class BackButtonController : public engine::Component,
                             public engine::FirstWinsSingleton<BackButtonController> {
public:
    bool canBack = true;
    std::vector<engine::Ref<IBack>> stack; // the top is the back
    float timeBetweenBack = 0.5f;
    float timer = 0;

    // How long a registration blocks the back key.
    static constexpr float kReenableDelay = 1.0f;

    static void Describe(engine::ComponentTypeBuilder<BackButtonController>& b);

    void Register(IBack* panel, bool setBackManually = false);
    // Pops only when `panel` is on top.
    void UnRegister(IBack* panel);
    // Closes the top entry whose panel is still shown; entries of panels gone meanwhile are
    // dropped on the way.
    void Back();
    bool Contains(const IBack* panel) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float reenableTimer = -1; // seconds until canBack returns; below 0: none pending
};

} // namespace game
