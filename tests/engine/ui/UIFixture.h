/*
 * Builds small UI scenes in code and drives them with pointer events. SetUp fixes a portrait
 * screen of 1080 x 1920 before a test makes anything; rectangles then go under a canvas or another
 * rectangle, and Layout is called before their results are read. TearDown puts the screen at 540 x
 * 960, since the screen size is static state that outlives a test.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with a screen of a chosen size and helpers to build canvases and rectangles.
class UIFixture : public EngineFixture {
protected:
    // The safe area is set along with the size, covering the whole screen, so no inset from an
    // earlier test shifts the layout.
    void SetScreen(int width, int height) {
        engine::Screen::Set(width, height);
        engine::Screen::SetSafeArea({0, 0, float(width), float(height)});
    }
    void SetUp() override { SetScreen(1080, 1920); }
    void TearDown() override { SetScreen(540, 960); }

    engine::Canvas* MakeCanvas(float match = 0) {
        auto* go = engine::GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->matchWidthOrHeight = match;
        return canvas;
    }

    engine::RectTransform* MakeRect(const char* name, engine::Component* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                    engine::Vector2 position, engine::Vector2 size,
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
        // The parent is given at creation, so the anchors set below refer to it from the start.
        auto* go = engine::GameObject::Create(name, parent->transform);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    // Refreshes the UI at once, without running a frame.
    void Layout() { engine::UISystem::Get()->Refresh(); }

    void Press(int id, engine::Vector2 at) {
        engine::Input::InjectPointer(id, engine::PointerPhase::Began, at);
    }
    void MoveTo(int id, engine::Vector2 at) {
        engine::Input::InjectPointer(id, engine::PointerPhase::Moved, at);
    }
    void Release(int id, engine::Vector2 at) {
        engine::Input::InjectPointer(id, engine::PointerPhase::Ended, at);
    }
};

} // namespace testing_support
