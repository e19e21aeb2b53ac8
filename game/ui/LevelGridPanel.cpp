/*
 * Shares paging between level selections. Next, Previous and a swipe change the current page, and
 * ShowPage then redraws arrows, labels and tiles, leaving the tiles to the derived ShowTiles,
 * which can use SetUpTiles. Play closes the panel and asks the director for the level.
 */
#include "game/ui/LevelGridPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/DeveloperSwitches.h"
#include "game/base/GameEvents.h"
#include "game/base/RefWidgets.h"
#include "game/ui/Home.h"
#include "game/ui/LevelButton.h"

#include <string>

namespace game {

namespace {
// Pixels a finger must travel sideways for a page turn.
constexpr float kSwipe = 30;
} // namespace

void LevelGridPanel::Describe(engine::ComponentTypeBuilder<LevelGridPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, buttons, nextText, previousText, pageText, nextBtn, prevBtn);
    ENGINE_STATE(b, current);
    ENGINE_METHODS(b, Next, Previous);
}

int LevelGridPanel::PageCount() const {
    int total = LevelTotal();
    // Rounds up: at 12 a page, 24 levels make 2 pages and 25 make 3. An empty mode still counts as
    // one page, so the modulo in ShowPage never divides by zero.
    return total > 0 ? (total - 1) / levelPerPage + 1 : 1;
}

void LevelGridPanel::Next() {
    current = current + 1 >= PageCount() ? 0 : current + 1;
    ShowPage();
}

void LevelGridPanel::Previous() {
    current = current <= 0 ? PageCount() - 1 : current - 1;
    ShowPage();
}

void LevelGridPanel::ShowPage() {
    int pages = PageCount();
    // The page may be left from a mode with more pages, so one out of range falls back to the
    // first.
    if (current < 0 || current >= pages) current = 0;
    bool turns = LevelTotal() > levelPerPage;
    SetShown(nextBtn, turns);
    SetShown(prevBtn, turns);
    SetText(pageText, std::to_string(current + 1) + "/" + std::to_string(pages));
    // The arrows name the page they lead to.
    SetText(nextText, std::to_string((current + 1) % pages + 1));
    // Adding pages first avoids a negative remainder: on the first of 3 pages, (0 + 3 - 1) % 3 + 1
    // names page 3.
    SetText(previousText, std::to_string((current + pages - 1) % pages + 1));
    ShowTiles();
}

void LevelGridPanel::SetUpTiles(GameMode mode, int selected, int unlocked) {
    int total = LevelTotal();
    for (size_t i = 0; i < buttons.size(); ++i) {
        LevelButton* tile = buttons[i].Get();
        if (!tile) continue;
        // With 25 levels at 12 a page, the third page starts at index 24: its first tile shows and
        // the rest are hidden.
        int index = int(i) + levelPerPage * current;
        bool exists = index + 1 <= total;
        tile->gameObject->SetActive(exists);
        if (exists)
            tile->SetUp(index, mode, index + 1 == selected,
                        unlocked >= index + 1 || DeveloperSwitches::isTest);
    }
}

void LevelGridPanel::Play(int level, GameMode mode) {
    Close();
    AskDirector(TypeName().c_str(), LevelPlayAsked{level, mode});
}

void LevelGridPanel::Deactive() {
    Panel::Deactive();
    if (Home* home = Home::Instance.Get()) home->isStarted = false;
}

void LevelGridPanel::OnEndDrag(const engine::PointerEventData& data) {
    if (!CanSwipe() || !IsShown()) return;
    // Measured from press to release: dragging left goes forward, and exactly 30 pixels turns
    // nothing.
    float dx = data.position.x - data.pressPosition.x;
    if (dx < -kSwipe)
        Next();
    else if (dx > kSwipe)
        Previous();
}

} // namespace game
