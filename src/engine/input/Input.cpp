/*
 * Answers key and touch queries from the state last registered with SetState. Only a raw pointer
 * is held, so the owner must keep that state alive until it is replaced or set to null.
 */
#include "engine/input/Input.h"

namespace Aeon {
namespace {
InputState* g_state = nullptr;

const InputState& Read() {
    static const InputState idle;
    return g_state ? *g_state : idle;
}

// Out-of-range keys become 0, which the key queries answer with false before touching the arrays.
int Index(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < InputState::KeyCount ? i : 0;
}
} // namespace

bool Input::GetKeyDown(KeyCode key) {
    return Index(key) && Read().wentDown[static_cast<size_t>(Index(key))];
}
bool Input::GetKey(KeyCode key) {
    return Index(key) && Read().held[static_cast<size_t>(Index(key))];
}
bool Input::GetKeyUp(KeyCode key) {
    return Index(key) && Read().wentUp[static_cast<size_t>(Index(key))];
}

int Input::TouchCount() {
    return static_cast<int>(Read().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = Read().touches;
    // A bad index gives a default Touch, whose phase is Began, so check TouchCount first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

Vec2 Input::PointerPosition() {
    return Read().pointerPosition;
}

bool Input::MultiTouchEnabled() {
    return Read().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (g_state) g_state->multiTouch = enabled;
}

void Input::SetState(InputState* state) {
    g_state = state;
}
InputState* Input::CurrentState() {
    return g_state;
}

} // namespace Aeon
