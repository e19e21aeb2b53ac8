/*
 * Hands the hero, roster, control, camera and tutorial component types to the engine's registry in
 * a single call. It keeps no state of its own; the work is in the types, several of which describe
 * their fields and bound methods through a static Describe.
 */
#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentType.h"
#include "game/player/Button2D.h"
#include "game/player/Button2D2.h"
#include "game/player/CameraShake.h"
#include "game/player/ControlKeys.h"
#include "game/player/Deactivehandler.h"
#include "game/player/HanTutLevel1.h"
#include "game/player/HandMove.h"
#include "game/player/HandTut.h"
#include "game/player/HeroCelebration.h"
#include "game/player/HeroFairy.h"
#include "game/player/HeroIndicator.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/SpriteButton.h"
#include "game/player/TutPopUp1.h"
#include "game/player/VisibleCheck.h"

namespace game {

// Content that names one of these types depends on its line here, so this has to run before such
// content is loaded. A new component needs both its header above, because the template call uses
// the complete type, and a Register line below.
void RegisterPlayerComponents() {
    engine::ComponentRegistry::Register<PlayerController>();
    engine::ComponentRegistry::Register<VisibleCheck>();
    engine::ComponentRegistry::Register<HeroFairy>();
    engine::ComponentRegistry::Register<HeroIndicator>();
    engine::ComponentRegistry::Register<HeroCelebration>();
    engine::ComponentRegistry::Register<PlayerManager>();
    engine::ComponentRegistry::Register<OnScreenKeyHandler>();
    engine::ComponentRegistry::Register<ControlKeys>();
    engine::ComponentRegistry::Register<CameraShake>();
    // Tutorials and the levels' touch widgets.
    engine::ComponentRegistry::Register<HandMove>();
    engine::ComponentRegistry::Register<HandTut>();
    engine::ComponentRegistry::Register<HanTutLevel1>();
    engine::ComponentRegistry::Register<TutPopUp1>();
    engine::ComponentRegistry::Register<Button2D>();
    engine::ComponentRegistry::Register<Button2D2>();
    engine::ComponentRegistry::Register<SpriteButton>();
    engine::ComponentRegistry::Register<Deactivehandler>();
    // The HUD's magnet countdown belongs to the magnet pickup, but only the roster drives it.
}

} // namespace game
