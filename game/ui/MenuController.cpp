/*
 * Holds the menu's singleton slot, prepares the home screen once at Start, and on SetUp fills and
 * shows that screen.
 */
#include "game/ui/MenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/Home.h"

namespace game {

void MenuController::Describe(engine::ComponentTypeBuilder<MenuController>& b) {
    ENGINE_FIELDS(b, home);
    ENGINE_METHODS(b, SetUp);
}

void MenuController::Start() {
    ClaimInstance(this);
    if (Home* screen = home.Get())
        screen->PostInit();
    else
        engine::Log::Warning("MenuController ", gameObject->name, ": no home screen set");
}

void MenuController::OnDestroy() {
    ReleaseInstance(this);
}

void MenuController::SetUp() {
    Home* screen = home.Get();
    // Returns quietly, since Start is where a missing home screen is logged.
    if (!screen) return;
    screen->SetUp();
    screen->Show();
}

} // namespace game
