#pragma once

namespace engine {

// Registers the UI's component types under their content names ("Canvas", "RectTransform",
// "Image", "Text", "WorldText", "Button", "ScrollRect", "EventTrigger", "KeyBinding",
// "CanvasGroup", "RectMask2D", "Animator") and the animator controller loader. Once at
// start-up; calling again does nothing.
void RegisterUIComponents();

} // namespace engine
