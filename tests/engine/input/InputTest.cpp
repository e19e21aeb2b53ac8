/*
 * Feeds the input system with SDL events and injected keys and pointers, then checks what a game
 * would read from Input. Whatever the source, an event waits until the next Frame(), which turns
 * the waiting events into held state, one-frame down and up edges, and ordered event lists. The
 * tests therefore alternate between sending events, running a frame and reading. Several sources
 * can share one key, and touches, mouse and pads are mapped to small pointer ids and named keys on
 * the way in.
 */
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>

using namespace engine;

namespace {

class InputTest : public testing_support::EngineFixture {
protected:
    // The builders zero the whole event first, so that fields they do not set have a known value
    // and not stack garbage.
    static SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // The pad is named by its instance id alone. Tests that use this send button events without
    // attaching a controller.
    static SDL_Event PadButton(int instance, int button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = instance;
        e.cbutton.button = uint8_t(button);
        return e;
    }
    // SDL gives touch positions as fractions of the window, 0 to 1, unlike the mouse, which comes
    // in window coordinates.
    static SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The zeroed `which` field keeps this from looking like SDL_TOUCH_MOUSEID, whose events are
    // ignored as copies of touches.
    static SDL_Event MouseEvent(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST(KeyNamesTest, NamesRoundTripAndIgnoreCase) {
    // The names are spelled exactly as ToName returns them, because the way back is compared with
    // case.
    for (const char* name : {"Escape", "Space", "Left", "Return", "A", "F1", "PadA", "PadBack"}) {
        int code = KeyNames::ToCode(name);
        EXPECT_NE(code, KeyNames::kUnknown) << name;
        EXPECT_EQ(KeyNames::ToName(code), name);
    }
    EXPECT_EQ(KeyNames::ToCode("escape"), KeyNames::ToCode("Escape"));
    EXPECT_EQ(KeyNames::ToCode("a"), KeyNames::ToCode("A"));
    EXPECT_EQ(KeyNames::ToCode("padb"), KeyNames::ToCode("PadB"));
    // An alias works in one direction: "Enter" gives the code of "Return", and that code is named
    // "Return" again.
    EXPECT_EQ(KeyNames::ToCode("Enter"), KeyNames::ToCode("Return"));
    EXPECT_EQ(KeyNames::ToCode("NoSuchKey"), KeyNames::kUnknown);
    EXPECT_EQ(KeyNames::ToCode(""), KeyNames::kUnknown);
}

TEST_F(InputTest, KeyDownHoldsForOneFrameAndUpAfterRelease) {
    Input::InjectKey("Space", true);
    EXPECT_FALSE(Input::GetKey("Space")) << "takes effect at the next frame's input";
    Frame();
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_FALSE(Input::GetKeyUp("Space"));
    // A frame without new events ends the down edge but keeps the key held.
    Frame();
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    Input::InjectKey("Space", false);
    Frame();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("Space"));
}

// Both events fall into one frame, so the held state is already false when it is read. Only the
// edges and the event list still show that the key was pressed.
TEST_F(InputTest, TapWithinOneFrameIsBothDownAndUp) {
    Input::InjectKey("Return", true);
    Input::InjectKey("Return", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Return"));
    EXPECT_TRUE(Input::GetKeyUp("Return"));
    EXPECT_FALSE(Input::GetKey("Return"));
    // The count is asserted because the lines below index into the list.
    ASSERT_EQ(Input::KeyEvents().size(), 2u);
    EXPECT_TRUE(Input::KeyEvents()[0].down);
    EXPECT_EQ(KeyNames::ToName(Input::KeyEvents()[1].code), "Return");
    EXPECT_FALSE(Input::KeyEvents()[1].down);
}

TEST_F(InputTest, EveryBackSourcePressesEscape) {
    struct Case {
        const char* what;
        SDL_Event press, release;
    };
    const Case cases[] = {
        {"Escape key", KeyEvent(SDLK_ESCAPE, true), KeyEvent(SDLK_ESCAPE, false)},
        {"platform back key", KeyEvent(SDLK_AC_BACK, true), KeyEvent(SDLK_AC_BACK, false)},
        {"pad B", PadButton(3, SDL_CONTROLLER_BUTTON_B, true),
         PadButton(3, SDL_CONTROLLER_BUTTON_B, false)},
        {"pad Back", PadButton(3, SDL_CONTROLLER_BUTTON_BACK, true),
         PadButton(3, SDL_CONTROLLER_BUTTON_BACK, false)},
    };
    // Each source is released before the next one presses. A key still held would give no new down
    // edge, and the next case would fail for the wrong reason.
    for (const Case& c : cases) {
        Input::HandleEvent(c.press);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown("Escape")) << c.what;
        Input::HandleEvent(c.release);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp("Escape")) << c.what;
        EXPECT_FALSE(Input::GetKey("Escape")) << c.what;
    }
    Input::HandleEvent(PadButton(3, SDL_CONTROLLER_BUTTON_A, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("PadA"));
    EXPECT_FALSE(Input::GetKeyDown("Escape")) << "A is not a back button";
}

// A key stays down until its last holder lets go. Here the keyboard and pad 0 both press Escape;
// the keyboard's release leaves the pad holding it, so there is no up edge until the pad's button
// comes up too.
TEST_F(InputTest, KeyHeldBySeveralSourcesIsReleasedByTheLast) {
    Input::HandleEvent(KeyEvent(SDLK_ESCAPE, true));
    Input::HandleEvent(PadButton(0, SDL_CONTROLLER_BUTTON_B, true));
    Frame();
    Input::HandleEvent(KeyEvent(SDLK_ESCAPE, false));
    Frame();
    EXPECT_TRUE(Input::GetKey("Escape")) << "the pad still holds it";
    EXPECT_FALSE(Input::GetKeyUp("Escape"));
    // Auto-repeat of a held key is not a new press.
    Input::HandleEvent(KeyEvent(SDLK_ESCAPE, true, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    // The ignored repeat must not have made the keyboard a holder again, or this release would not
    // be the last one and Escape would stay down.
    Input::HandleEvent(PadButton(0, SDL_CONTROLLER_BUTTON_B, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
}

TEST_F(InputTest, FocusLossReleasesKeysAndCancelsPointers) {
    Input::HandleEvent(KeyEvent(SDLK_LEFT, true));
    Input::InjectPointer(1, PointerPhase::Began, {10, 10});
    Frame();
    // Focus loss is a subtype: SDL sends the general window event and puts the kind of change into
    // window.event.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleEvent(focus);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Left"));
    // The list holds the events of the latest frame alone, so the Began from the frame before is
    // gone and the cancel is the single entry.
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Canceled);
    // The key's real release after focus returns changes nothing.
    Input::HandleEvent(KeyEvent(SDLK_LEFT, false));
    Frame();
    // The key was already let go when focus was lost, so its late release finds nothing held and
    // must not give a second up edge.
    EXPECT_FALSE(Input::GetKeyUp("Left"));
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, PointersTrackPhasesDeltasAndPressPosition) {
    Input::InjectPointer(2, PointerPhase::Began, {100, 200});
    Frame();
    const Pointer* p = Input::GetPointer(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->phase, PointerPhase::Began);
    // With no event in the frame, a pressed pointer turns from Began to Stationary by itself.
    Frame();
    EXPECT_EQ(Input::GetPointer(2)->phase, PointerPhase::Stationary);
    Input::InjectPointer(2, PointerPhase::Moved, {110, 190});
    Input::InjectPointer(2, PointerPhase::Moved, {130, 180});
    Frame();
    // The pointer is looked up again after the frame instead of relying on the one fetched
    // earlier.
    p = Input::GetPointer(2);
    EXPECT_EQ(p->phase, PointerPhase::Moved);
    // The delta covers the whole frame and not just the last move: from (100, 200) through (110,
    // 190) to (130, 180) gives (30, -20). The press position stays where the pointer began.
    EXPECT_EQ(p->delta, Vector2(30, -20));
    EXPECT_EQ(p->pressPosition, Vector2(100, 200));
    Input::InjectPointer(2, PointerPhase::Ended, {131, 180});
    Frame();
    // An ended pointer can still be read during the frame in which it ends, and is gone one frame
    // later.
    EXPECT_EQ(Input::GetPointer(2)->phase, PointerPhase::Ended);
    Frame();
    EXPECT_EQ(Input::GetPointer(2), nullptr);
}

TEST_F(InputTest, QuickTapKeepsBothEventsInOrder) {
    Input::InjectPointer(0, PointerPhase::Began, {5, 5});
    Input::InjectPointer(0, PointerPhase::Ended, {5, 5});
    Input::InjectPointer(0, PointerPhase::Began, {50, 50});
    Frame();
    // The state keeps one entry per id, so the first tap is visible only in the event list. Code
    // that must not miss quick taps has to read the events.
    const auto& events = Input::PointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Began);
    EXPECT_EQ(events[1].phase, PointerPhase::Ended);
    EXPECT_EQ(events[2].phase, PointerPhase::Began);
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].position, Vector2(50, 50));
}

TEST_F(InputTest, TouchesGetSmallIdsAndTheMouseIsPointerZero) {
    // Touch fractions are scaled by this size: finger 9001 at (0.25, 0.5) lands on (250, 1000),
    // and finger 7 at (0.5, 0.75) on (500, 1500).
    InputSystem::Current()->SetFallbackScreenSize(1000, 2000);
    Input::HandleEvent(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Input::HandleEvent(FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.75f));
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 3;
    mouse.button.y = 4;
    Input::HandleEvent(mouse);
    // SDL's mouse copy of a touch is ignored.
    SDL_Event copy = mouse;
    // SDL marks the mouse events it makes from touches with this id. Taking them would report one
    // touch as two pointers.
    copy.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleEvent(copy);
    Frame();
    ASSERT_EQ(Input::Pointers().size(), 3u);
    ASSERT_NE(Input::GetPointer(1), nullptr);
    EXPECT_EQ(Input::GetPointer(1)->position, Vector2(250, 1000));
    ASSERT_NE(Input::GetPointer(2), nullptr);
    EXPECT_EQ(Input::GetPointer(2)->position, Vector2(500, 1500));
    ASSERT_NE(Input::GetPointer(0), nullptr);
    EXPECT_EQ(Input::GetPointer(0)->position, Vector2(3, 4));
    // A lifted finger frees its id for the next touch.
    Input::HandleEvent(FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    Frame();
    // Finger 7 still holds id 2, so the new finger must get the freed id 1 and not a third one.
    Input::HandleEvent(FingerEvent(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    Frame();
    ASSERT_NE(Input::GetPointer(1), nullptr);
    EXPECT_EQ(Input::GetPointer(1)->phase, PointerPhase::Began);
}

// In a landscape window the screen is the portrait column between bars: positions are the
// column's, and a press on a bar does nothing.
TEST_F(InputTest, PressesLandInTheScreenColumnAndBarsPressNothing) {
    InputSystem* input = InputSystem::Current();
    input->SetFallbackScreenSize(1100, 600);
    // The column covers x from 381 to 718, as 381 + 338 = 719 is the first x of the right bar. A
    // click at 400 becomes 400 - 381 = 19. A touch at 0.5 is 550 in the window and 169 in the
    // column, while 0.9 is 990 and falls on the bar.
    input->SetScreenArea(381, 0, 338, 600);
    struct Case {
        const char* what;
        SDL_Event down;
        bool pressed;
        Vector2 at;
    } cases[] = {
        {"click in the column", MouseEvent(SDL_MOUSEBUTTONDOWN, 400, 50), true, {19, 50}},
        {"click on the left bar", MouseEvent(SDL_MOUSEBUTTONDOWN, 100, 300), false, {}},
        {"click on the right bar", MouseEvent(SDL_MOUSEBUTTONDOWN, 719, 300), false, {}},
        {"touch in the column", FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f), true, {169, 300}},
        {"touch on a bar", FingerEvent(SDL_FINGERDOWN, 5, 0.9f, 0.5f), false, {}},
    };
    for (const Case& c : cases) {
        Input::HandleEvent(c.down);
        Frame();
        EXPECT_EQ(Input::Pointers().size(), c.pressed ? 1u : 0u) << c.what;
        // The emptiness check guards the index below, because a failed EXPECT does not stop the
        // test.
        if (c.pressed && !Input::Pointers().empty()) {
            EXPECT_EQ(Input::Pointers()[0].position, c.at) << c.what;
        }
        // Lifting over a bar still ends a press begun in the column.
        SDL_Event up = c.down;
        up.type = c.down.type == SDL_FINGERDOWN ? SDL_FINGERUP : SDL_MOUSEBUTTONUP;
        if (up.type == SDL_FINGERUP)
            up.tfinger.x = 0.05f;
        else
            up.button.x = 5;
        Input::HandleEvent(up);
        // The first frame reports the pointer as ended, and the second one drops it from the list.
        Frames(2);
        EXPECT_TRUE(Input::Pointers().empty()) << c.what;
    }
}

// A virtual pad through SDL's own controller layer: opened at start, its buttons and stick
// arrive as keys, its removal lets go of what it held.
TEST_F(InputTest, ControllerButtonsAndStickArriveAsKeys) {
    // Paired with SDL_QuitSubSystem at the end of the test, as SDL counts the starts of a
    // subsystem.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // This handle belongs to the test, which sets buttons and axes through it. The input system
    // opens the pad separately in StartControllers.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    Input::StartControllers();
    // One round of a real main loop: the update turns the virtual pad's state into events, the
    // poll hands them all to Input, and the frame makes them readable.
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Input::HandleEvent(e);
        Frame();
    };
    // Drains the events left by starting up and attaching the pad before the first press is made.
    pump();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    pump();
    EXPECT_TRUE(Input::GetKeyDown("PadB"));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    // The stick presses the d-pad past half way and lets go only under a third.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    pump();
    EXPECT_TRUE(Input::GetKey("PadLeft"));
    // An axis runs from -32768 to 32767, so half is about 16384 and a third about 10922. The press
    // came at 20000; 12000 lies between the two limits and keeps the key, and 5000 is below both
    // and lets go. A single limit would make the key flicker when the stick rests near it.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -12000);
    pump();
    EXPECT_TRUE(Input::GetKey("PadLeft")) << "inside the hysteresis band";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -5000);
    pump();
    EXPECT_FALSE(Input::GetKey("PadLeft"));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    pump();
    EXPECT_TRUE(Input::GetKey("PadRight"));
    // The right stick has look directions of its own, and never presses the d-pad.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -20000);
    pump();
    // SDL's vertical axes grow downwards, so a negative value means up.
    EXPECT_TRUE(Input::GetKey("PadLookUp"));
    EXPECT_FALSE(Input::GetKey("PadUp"));
    EXPECT_EQ(KeyNames::ToName(KeyNames::ToCode("padlookup")), "PadLookUp");
    // Unplugged while holding B, right and look-up.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    // Two rounds leave time for the removal to arrive as an event and for the releases it causes
    // to take effect.
    pump();
    pump();
    EXPECT_FALSE(Input::GetKey("PadB"));
    // Escape was held through the pad's B button, so it has to go up together with PadB.
    EXPECT_FALSE(Input::GetKey("Escape"));
    EXPECT_FALSE(Input::GetKey("PadRight"));
    EXPECT_FALSE(Input::GetKey("PadLookUp"));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(InputTest, UnknownKeyNamesReadAsUnpressed) {
    Log::BeginCapture();
    Input::InjectKey("Spcae", true);
    Frame();
    EXPECT_FALSE(Input::GetKey("Spcae"));
    EXPECT_FALSE(Input::GetKey("Spcae"));
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("Spcae"), std::string::npos);
    // The bad name was used three times, once to inject and twice to read. The first and last
    // match being at the same place proves that it was logged just once.
    EXPECT_EQ(log.find("Spcae"), log.rfind("Spcae")) << "warned once";
}

} // namespace
