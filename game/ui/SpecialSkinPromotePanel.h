#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <vector>

namespace engine {
class ScrollRect;
}

namespace game {

class ItemList;
class SpecialSkinButton;

// The list of ad skins, in a shuffled order, each with its ads watched or the buttons to wear
// it; skins not out yet show as coming soon.
class SpecialSkinPromotePanel : public Panel,
                                public engine::LastWinsSingleton<SpecialSkinPromotePanel> {
public:
    // Rows are laid out from the top in list order, this far apart.
    float rowHeight = 250;

    std::vector<engine::Ref<SpecialSkinButton>> buttons;
    // The catalogue; the scene's one when not set.
    engine::Ref<ItemList> skinList;
    engine::Ref<engine::ScrollRect> content;

    static void Describe(engine::ComponentTypeBuilder<SpecialSkinPromotePanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp();
    void Refresh();
    void Close() override;

private:
    void LayOut();
};

} // namespace game
