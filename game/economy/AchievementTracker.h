#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace game {

class AchievementDataScripableObject;

// Advances the achievements from what gameplay tells: a coin, key, key card or heart taken,
// a level won. Which achievement counts what is the table's `counts`.
class AchievementTracker : public engine::Component {
public:
    // The table; empty: the scene's.
    engine::Ref<AchievementDataScripableObject> table;

    static void Describe(engine::ComponentTypeBuilder<AchievementTracker>& b);

    void Awake() override;

    // One more of `what` for every achievement that counts it.
    void Count(std::string_view what) const;
};

} // namespace game
