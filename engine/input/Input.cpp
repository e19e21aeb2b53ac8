/*
 * Forwards static calls to the current InputSystem and gives a neutral answer when there is none:
 * false, null, an empty list or a default position. Names are turned into codes by Code and then
 * follow the same path as codes. Key and pointer events passed in here are queued by the system,
 * so the queries show them after its next Input.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Shared empties, so the queries below can return a reference even without a system.
const std::vector<Pointer> kNoPointers;
const std::vector<PointerEvent> kNoEvents;
const std::vector<KeyEvent> kNoKeys;

int Code(std::string_view name) {
    int code = KeyNames::ToCode(name);
    if (code == KeyNames::kUnknown) {
        // Once per name: a misspelt key polled every frame would flood the log.
        static std::vector<std::string> warned;
        if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
            warned.emplace_back(name);
            Log::Warning("Input: no key is named \"", name, "\"");
        }
    }
    return code;
}
} // namespace

bool Input::GetKey(int code) {
    InputSystem* s = InputSystem::Current();
    // A zero code means no key and reads as not pressed.
    return s && code && s->Held(code);
}
bool Input::GetKeyDown(int code) {
    InputSystem* s = InputSystem::Current();
    return s && code && s->Down(code);
}
bool Input::GetKeyUp(int code) {
    InputSystem* s = InputSystem::Current();
    return s && code && s->Up(code);
}
bool Input::GetKey(std::string_view name) {
    return GetKey(Code(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(Code(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(Code(name));
}
bool Input::AnyKeyDown() {
    InputSystem* s = InputSystem::Current();
    return s && s->AnyDown();
}

// The reference is to the system's own list, which its next Input changes; copy whatever must last
// longer.
const std::vector<Pointer>& Input::Pointers() {
    InputSystem* s = InputSystem::Current();
    return s ? s->Pointers() : kNoPointers;
}
const Pointer* Input::GetPointer(int id) {
    InputSystem* s = InputSystem::Current();
    return s ? s->GetPointer(id) : nullptr;
}
const std::vector<PointerEvent>& Input::PointerEvents() {
    InputSystem* s = InputSystem::Current();
    return s ? s->PointerEvents() : kNoEvents;
}
const std::vector<KeyEvent>& Input::KeyEvents() {
    InputSystem* s = InputSystem::Current();
    return s ? s->KeyEvents() : kNoKeys;
}
Vector2 Input::MousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? s->MousePosition() : Vector2{};
}

void Input::InjectPointer(int id, PointerPhase phase, Vector2 position) {
    if (InputSystem* s = InputSystem::Current()) s->QueuePointer(id, phase, position);
}
void Input::InjectKey(std::string_view name, bool down) {
    // Looked up before the system is, so a misspelt name is reported even with no engine running.
    int code = Code(name);
    if (!code) return;
    if (InputSystem* s = InputSystem::Current()) s->QueueKey(code, down);
}
void Input::HandleEvent(const SDL_Event& event) {
    if (InputSystem* s = InputSystem::Current()) s->HandleEvent(event);
}
void Input::StartControllers(const char* extraMappingsFile) {
    if (InputSystem* s = InputSystem::Current()) s->StartControllers(extraMappingsFile);
}
void Input::ReleaseAll() {
    // Queued like other events: keys still read as held until the next frame's input.
    if (InputSystem* s = InputSystem::Current()) s->QueueReleaseAll();
}

} // namespace engine
