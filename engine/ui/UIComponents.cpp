/*
 * Registers the UI's component types one by one, then the loader for animator controllers, all
 * inside the initialiser of a static local.
 */
#include "engine/ui/UIComponents.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextIcons.h"
#include "engine/ui/WorldText.h"

namespace engine {

void RegisterUIComponents() {
    // C++ runs this initialiser once, on the first call, even if several threads arrive together;
    // later calls find the value set and skip the lambda. A component type added to this list is
    // therefore registered at the same moment as the others.
    static const bool done = [] {
        ComponentRegistry::Register<RectTransform>();
        ComponentRegistry::Register<Canvas>();
        ComponentRegistry::Register<CanvasGroup>();
        ComponentRegistry::Register<RectMask2D>();
        ComponentRegistry::Register<Image>();
        ComponentRegistry::Register<Text>();
        ComponentRegistry::Register<WorldText>();
        ComponentRegistry::Register<TextIcons>();
        ComponentRegistry::Register<Button>();
        ComponentRegistry::Register<ScrollRect>();
        ComponentRegistry::Register<EventTrigger>();
        ComponentRegistry::Register<KeyBinding>();
        ComponentRegistry::Register<Animator>();
        AnimatorController::RegisterLoader();
        return true;
    }();
    (void)done;
}

} // namespace engine
