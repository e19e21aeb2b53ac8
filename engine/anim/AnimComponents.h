#pragma once

namespace engine {

// Registers the animation component types under their content names ("SkeletonAnimation",
// "SkeletonGraphic") and the skeleton file loader. Once at start-up; calling again does
// nothing.
void RegisterAnimComponents();

} // namespace engine
