#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace game {

// The respawn points of the level shown: its children, in child order.
class SafePointManager : public engine::Component,
                         public engine::LastWinsSingleton<SafePointManager> {
public:
    std::vector<engine::Vector2> points;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The point nearest to `pos`, the earlier child on a tie. With no points, `pos` itself:
    // the hero stays where it was last sampled.
    engine::Vector2 FindNearest(engine::Vector2 pos) const;

private:
    std::vector<std::string> names;
};

} // namespace game
