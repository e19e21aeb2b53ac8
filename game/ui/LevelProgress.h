#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

// The chapter bar of the HUD: eight levels to a chapter, empty at a chapter's first level and
// full at its last, with a milestone lighting for each level passed as the bar fills.
class LevelProgress : public engine::Component {
public:
    static constexpr int kChapterLevels = 8;

    // A filled image.
    engine::Ref<engine::Image> progress;
    // The markers along the bar, first to last; milestone i lights once the bar passes i
    // sevenths of its length.
    std::vector<engine::Ref<engine::GameObject>> mileStones;
    // Fill steps per whole bar.
    float speed = 50;

    static void Describe(engine::ComponentTypeBuilder<LevelProgress>& b);

    // For the level in play.
    void SetUp();
    void SetUp(int level);

    // Where the bar ends for `level`: its place in its chapter, 0 to 1.
    static float Target(int level);
    // Milestones lit when the bar has filled for `level`.
    int LitFor(int level) const;

private:
    engine::Sequence DoFill(int level);
    void Light(int count);
    engine::SequenceHandle filling;
};

} // namespace game
