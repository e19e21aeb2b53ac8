#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

// The strip kept for the banner ad, so the layout leaves room for it; the ad hub hides it with
// the banner.
class AdPanel : public engine::Component, public engine::FirstWinsSingleton<AdPanel> {
public:
    static void Describe(engine::ComponentTypeBuilder<AdPanel>& b);

    void Start() override { Init(); }
    void OnDestroy() override;

    // The first one registered stays the instance (the director also calls this at start-up,
    // before the strip's own first frame).
    void Init();
    void SetActive(bool active);
};

} // namespace game
