#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/IBack.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace game {

// Base of every window of the game. Showing registers it on the back stack; hiding starts its
// closing animation (the animator trigger "Close"), whose clip ends by calling Deactive, which
// hides the object. Each panel publishes itself as its class's Instance in PostInit, called
// once by the panel manager.
class Panel : public engine::Component, public IBack {
public:
    engine::Ref<engine::Animator> ani;
    engine::Transform* _transform = nullptr;
    // The next Active() registers the panel so that the back key stays blocked.
    bool overrideBack = false;

    static void Describe(engine::ComponentTypeBuilder<Panel>& b);

    virtual void Show();
    virtual void Hide();
    virtual void Deactive();
    virtual void Active();
    virtual void ShowAfterAd() {}
    virtual void Close();
    virtual void PostInit() = 0;
    void OnBack() override;

    // Finds the animator and the transform, then PostInit.
    void Init();
    // Shown and not on its way out: what the back stack may still act on.
    bool IsShown() const;
    bool IsClosing() const { return isClosing; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Which PanelsShown flag this panel keeps while it is on screen (0: none), so the level's
    // world buttons know to stay inert under it.
    unsigned shownFlag = 0;

    // Shows the object; a panel still playing its closing clip opens again instead.
    void ShowObject();
    // The closing animation, or, without an animator that can close, hidden at once.
    void StartClosing();
    void HideObject();

private:
    bool isClosing = false;
};

} // namespace game
