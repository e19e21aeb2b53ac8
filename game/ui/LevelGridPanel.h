#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/base/GameMode.h"
#include "game/ui/Panel.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class LevelButton;

// What the two level selections share: a page of tiles, arrows and a swipe that turn pages
// round, and the page label. A swipe over a tile turns the page without pressing the tile.
class LevelGridPanel : public Panel, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    std::vector<engine::Ref<LevelButton>> buttons;
    engine::Ref<engine::Text> nextText;
    engine::Ref<engine::Text> previousText;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> prevBtn;
    // The page shown, from 0.
    int current = 0;

    static void Describe(engine::ComponentTypeBuilder<LevelGridPanel>& b);

    void Next();
    void Previous();
    // Clears the home screen's start guard: the player may choose again.
    void Deactive() override;

    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData& data) override;

protected:
    LevelGridPanel(int levelPerPage) : levelPerPage(levelPerPage) {}

    // The mode's level count.
    virtual int LevelTotal() const = 0;
    // Labels and tiles of page `current`.
    virtual void ShowTiles() = 0;
    virtual bool CanSwipe() const { return true; }

    int PageCount() const;
    // The arrows, the page labels and the tiles.
    void ShowPage();
    // Tile i of the page: shown when its level exists, set up with `selected` and `unlocked`
    // levels (1-based) as the panel reads them.
    void SetUpTiles(GameMode mode, int selected, int unlocked);
    // Closes the panel and asks for level `level` of `mode`.
    void Play(int level, GameMode mode);

    const int levelPerPage;
};

} // namespace game
