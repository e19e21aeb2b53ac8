#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "game/economy/AchievementData.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// One achievement in the panel: its current level's title, reward and progress bar, and the
// claim button that pays that level and moves on to the next.
class AchievementRow : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Image> claimBtnImg;
    engine::Ref<engine::Image> iconImg;
    std::shared_ptr<const engine::Sprite> activeSprite;
    std::shared_ptr<const engine::Sprite> deactiveSprite;
    engine::Ref<engine::GameObject> noticeObj;

    int id = 0;
    AchievementData data;
    bool canReceive = false;
    int progress = 0;
    int level = 0;

    static void Describe(engine::ComponentTypeBuilder<AchievementRow>& b);

    // After every claim, with the achievement's id.
    static inline engine::Event<int> onClaimed;

    void SetUp(const AchievementData& achievement);
    void Claim();

    // The bar's share for a count towards a target; a target of 0 or less is met at once.
    static float Fill(float count, int target);
    // The title of `achievement` with `target` in its place.
    static std::string Title(const AchievementData& achievement, const std::string& target);

private:
    engine::Sequence DoFillProgress(int to, int target);
    void ShowProgress(float count, int target, int shownCount);
    engine::SequenceHandle filling;
};

} // namespace game
