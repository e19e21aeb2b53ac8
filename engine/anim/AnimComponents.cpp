/*
 * Does its registering in the initializer of a function-local static, which C++ runs once even
 * when several threads arrive together.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/detail/SkeletonLibrary.h"

namespace engine {

void RegisterAnimComponents() {
    static const bool done = [] {
        ComponentRegistry::Register<SkeletonAnimation>();
        ComponentRegistry::Register<SkeletonGraphic>();
        SkeletonLibrary::RegisterLoader();
        return true;
    }();
    (void)done;
}

} // namespace engine
