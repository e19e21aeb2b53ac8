#include "UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> events; // "<object> <event> <pointer>"

// Notes every pointer event its object gets: taps, and with DragProbe drags too.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
public:
    void Note(const char* what, const PointerEventData& d) {
        events.push_back(gameObject->name + " " + what + " " + std::to_string(d.pointerId));
    }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
};

class DragProbe : public Probe, public IDragHandler {
public:
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
};

class WorldProbe : public Component, public IWorldPointerHandler {
public:
    void OnPointerPressWorld(const PointerEventData& d) override {
        events.push_back(gameObject->name + " press " + std::to_string(d.pointerId));
    }
    void OnPointerReleaseWorld(const PointerEventData& d) override {
        events.push_back(gameObject->name + " release " + std::to_string(d.pointerId));
    }
    void OnPointerClickWorld(const PointerEventData& d) override {
        events.push_back(gameObject->name + " tap " + std::to_string(d.pointerId));
    }
};

// Content binds methods by name; this one counts calls and keeps the last argument.
class Receiver : public Component {
public:
    int clicks = 0;
    Vector2 lastPosition;
    static void Describe(ComponentTypeBuilder<Receiver>& b) { ENGINE_METHODS(b, Clicked, Dragged); }
    void Clicked() { ++clicks; }
    void Dragged(PointerEventData d) { lastPosition = d.position; }
};

class PointerRoutingTest : public testing_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        events.clear();
        canvas = MakeCanvas();
    }

    // A 200 x 200 image at a canvas point (canvas = screen pixels here), noting its events.
    RectTransform* Widget(const char* name, Vector2 centre, Component* parent = nullptr) {
        RectTransform* r = MakeRect(name, parent ? parent : canvas, {0, 0}, {0, 0},
                                    {centre.x, 1920 - centre.y}, {200, 200});
        r->gameObject->AddComponent<Image>();
        r->gameObject->AddComponent<DragProbe>();
        return r;
    }

    Canvas* canvas = nullptr;
};

TEST_F(PointerRoutingTest, TopmostElementTakesThePointerAndPassesThrough) {
    Widget("Back", {300, 300});
    RectTransform* front = Widget("Front", {350, 300}); // later sibling: drawn on top
    Press(1, {340, 300});
    Release(1, {340, 300});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Front down 1", "Front up 1", "Front click 1"}));

    // Where only the back one is, it gets the tap.
    events.clear();
    Press(1, {210, 300});
    Release(1, {210, 300});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Back down 1", "Back up 1", "Back click 1"}));

    // Not a raycast target: pointers go through to what is under it.
    front->gameObject->GetComponent<Image>()->raycastTarget = false;
    events.clear();
    Press(1, {340, 300});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Back down 1"}));
    Release(1, {340, 300});
    Frame();

    // Bringing the back one to the front puts it on top.
    front->gameObject->GetComponent<Image>()->raycastTarget = true;
    canvas->transform->Find("Back")->SetAsLastSibling();
    events.clear();
    Press(2, {340, 300});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Back down 2"}));
}

TEST_F(PointerRoutingTest, EventsBubbleToTheNearestHandlerAbove) {
    RectTransform* button = Widget("Button", {500, 500});
    // The label takes the pointer but handles nothing: its parent does.
    RectTransform* label = MakeRect("Label", button, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->gameObject->AddComponent<Image>();
    Press(1, {500, 500});
    Release(1, {500, 500});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Button down 1", "Button up 1", "Button click 1"}));
}

TEST_F(PointerRoutingTest, TwoFingersHoldTwoWidgetsAtOnce) {
    Widget("Left", {200, 1700});
    Widget("Right", {500, 1700});
    Press(1, {200, 1700});
    Frame();
    Press(2, {500, 1700});
    Frame();
    Release(1, {200, 1700});
    Frame();
    Release(2, {500, 1700});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Left down 1", "Right down 2", "Left up 1",
                                                "Left click 1", "Right up 2", "Right click 2"}));
}

TEST_F(PointerRoutingTest, UpGoesToThePressedWidgetAfterSlidingOff) {
    Widget("Left", {200, 1700});
    Widget("Right", {500, 1700});
    Press(1, {200, 1700});
    Frame();
    MoveTo(1, {350, 1700}); // between them
    Frame();
    MoveTo(1, {500, 1700}); // onto the other one
    Release(1, {500, 1700});
    Frame();
    // Dragged off and released elsewhere: the pressed widget hears its up, nobody a click.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Left down 1", "Left drag 1", "Left drag 1", "Left up 1"}));
}

TEST_F(PointerRoutingTest, UiBlocksWorldPressesAndTheWorldGetsTheRest) {
    auto* box = GameObject::Create("Box");
    box->AddComponent<WorldProbe>();
    // The world picker stands in for the physics query: the box covers the left half.
    EventSystem::Get()->SetWorldPicker(
        [box](Vector2 screen) -> GameObject* { return screen.x < 540 ? box : nullptr; });
    Widget("Pause", {100, 100}); // a HUD button over the box

    Press(1, {100, 100});
    Release(1, {100, 100});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Pause down 1", "Pause up 1", "Pause click 1"}));

    events.clear();
    Press(1, {300, 900});
    Frame();
    Release(1, {300, 900});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Box press 1", "Box release 1", "Box tap 1"}));

    // Released off the box: it still hears the release, but it was no tap.
    events.clear();
    Press(3, {300, 900});
    MoveTo(3, {800, 900});
    Release(3, {800, 900});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Box press 3", "Box release 3"}));
    // Nothing under the pointer at all: nothing happens.
    events.clear();
    Press(1, {800, 900});
    Release(1, {800, 900});
    Frame();
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerRoutingTest, DimmerAndCanvasGroupsBlockOrPassPointers) {
    Widget("Button", {500, 500});
    // A full-screen dimmer over everything blocks touches elsewhere.
    RectTransform* dimmer = MakeRect("Dimmer", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    dimmer->gameObject->AddComponent<Image>();
    Press(1, {500, 500});
    Release(1, {500, 500});
    Frame();
    EXPECT_TRUE(events.empty());
    // A group that does not block raycasts lets them through to the button.
    auto* group = dimmer->gameObject->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Press(1, {500, 500});
    Release(1, {500, 500});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Button down 1", "Button up 1", "Button click 1"}));
    // A hidden dimmer takes nothing either.
    events.clear();
    group->blocksRaycasts = true;
    dimmer->gameObject->SetActive(false);
    Press(1, {500, 500});
    Release(1, {500, 500});
    Frame();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(PointerRoutingTest, ButtonClicksOnlyWhileInteractableAndShowsItsState) {
    RectTransform* r = MakeRect("Play", canvas, {0, 0}, {0, 0}, {500, 1420}, {200, 200});
    auto* image = r->gameObject->AddComponent<Image>();
    auto* button = r->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();
    Press(1, {500, 500});
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->stateTint, button->pressedColor);
    Release(1, {500, 500});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->stateTint, button->normalColor);

    button->SetInteractable(false);
    Press(1, {500, 500});
    Release(1, {500, 500});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->stateTint, button->disabledColor);
    // A canvas group above switches interaction off for the whole subtree.
    button->SetInteractable(true);
    canvas->gameObject->AddComponent<CanvasGroup>()->interactable = false;
    Press(1, {500, 500});
    Release(1, {500, 500});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, EventTriggerPassesPointerDataToBoundMethods) {
    RectTransform* zoom = MakeRect("Zoom", canvas, {0, 0}, {0, 0}, {500, 1420}, {200, 200});
    zoom->gameObject->AddComponent<Image>();
    auto* receiver = GameObject::Create("Handler")->AddComponent<Receiver>();
    auto* trigger = zoom->gameObject->AddComponent<EventTrigger>();
    trigger->pointerUp.listeners.push_back({receiver->Id(), "Clicked", {}});
    trigger->drag.listeners.push_back({receiver->Id(), "Dragged", {}});
    Press(1, {500, 500});
    Frame();
    MoveTo(1, {560, 480});
    Frame();
    EXPECT_EQ(receiver->lastPosition, Vector2(560, 480));
    Release(1, {560, 480});
    Frame();
    EXPECT_EQ(receiver->clicks, 1);
}

// A list of buttons in a scroll view: a tap clicks a button, a drag scrolls the list and lets
// the button go without a click.
TEST_F(PointerRoutingTest, DraggingAScrollViewReleasesTheButtonUnderTheFinger) {
    RectTransform* view = MakeRect("View", canvas, {0, 0}, {0, 0}, {540, 960}, {400, 400});
    view->gameObject->AddComponent<Image>();
    view->gameObject->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    scroll->inertia = false;
    RectTransform* content =
        MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    scroll->content = content;
    RectTransform* item = MakeRect("Item", content, {0, 1}, {1, 1}, {0, -50}, {0, 100});
    item->gameObject->AddComponent<Image>();
    item->gameObject->AddComponent<Probe>();
    Frame();
    // The item's centre on screen: the view's top (760) plus 50.
    Press(1, {540, 810});
    Release(1, {540, 810});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Item down 1", "Item up 1", "Item click 1"}));

    events.clear();
    Press(1, {540, 810});
    Frame();
    MoveTo(1, {540, 700}); // up by 110 pixels
    Frame();
    Release(1, {540, 700});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Item down 1", "Item up 1"}));
    EXPECT_NEAR(content->AnchoredPosition().y, 110, 0.5f);

    // It never scrolls past the content's ends.
    Press(1, {540, 810});
    Frame();
    MoveTo(1, {540, 2000});
    Frame();
    Release(1, {540, 2000});
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    Press(1, {540, 1000});
    Frame();
    MoveTo(1, {540, -1000});
    Frame();
    Release(1, {540, -1000});
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 0.5f); // 1000 tall in a 400 view
    scroll->ResetToOrigin();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    // Let go while moving, it glides on and comes to rest.
    scroll->inertia = true;
    Press(1, {540, 1000});
    Frame();
    MoveTo(1, {540, 980});
    Frame();
    MoveTo(1, {540, 960});
    Frame();
    Release(1, {540, 960});
    Frame();
    float released = content->AnchoredPosition().y;
    Seconds(5);
    EXPECT_GT(content->AnchoredPosition().y, released + 10);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    scroll->ResetToOrigin();
    // The clip keeps pointers outside the view off its content.
    events.clear();
    Press(1, {540, 1300});
    Release(1, {540, 1300});
    Frame();
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerRoutingTest, KeyBindingPressesTheWidgetAsATouchWould) {
    RectTransform* r = MakeRect("Jump", canvas, {0, 0}, {0, 0}, {500, 1420}, {200, 200});
    r->gameObject->AddComponent<Image>();
    r->gameObject->AddComponent<Probe>();
    auto* button = r->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* binding = r->gameObject->AddComponent<KeyBinding>();
    binding->SetKeys({"Space", "PadA"});
    Frame();

    Input::InjectKey("Space", true);
    Frame();
    EXPECT_TRUE(button->IsPressed());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].substr(0, 9), "Jump down");
    // The pad's A joins in; the widget stays pressed until the last key lifts.
    Input::InjectKey("PadA", true);
    Frame();
    Input::InjectKey("Space", false);
    Frame();
    EXPECT_EQ(clicks, 0);
    Input::InjectKey("PadA", false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    // Covered by a panel, its key does nothing, as a finger would hit the panel.
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->gameObject->AddComponent<Image>();
    Input::InjectKey("Space", true);
    Frame();
    Input::InjectKey("Space", false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Hidden, likewise.
    panel->gameObject->SetActive(false);
    r->gameObject->SetActive(false);
    Input::InjectKey("Space", true);
    Frame();
    Input::InjectKey("Space", false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, DestroyedWidgetNeverHearsOfItsPointerAgain) {
    RectTransform* left = Widget("Left", {200, 1700});
    Press(1, {200, 1700});
    Frame();
    Destroy(left->gameObject);
    Frame();
    Release(1, {200, 1700});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Left down 1"}));
}

} // namespace
