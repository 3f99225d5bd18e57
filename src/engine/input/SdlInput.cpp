/*
 * Turns SDL window events into calls on the InputQueue, passing positions through the letterbox
 * first. The mouse is always pointer 0 and fingers are numbered from 1 up, so the two never share
 * a pointer. _fingers remembers which number a touching finger holds between its down and its up
 * event, and is the only state kept between calls.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace Aeon {
namespace {

// None marks a key the game does not read, which Feed drops.
KeyCode KeyOf(SDL_Scancode s) {
    switch (s) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
        return KeyCode::Return;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_F1:
        return KeyCode::F1;
    case SDL_SCANCODE_F2:
        return KeyCode::F2;
    case SDL_SCANCODE_F3:
        return KeyCode::F3;
    case SDL_SCANCODE_F4:
        return KeyCode::F4;
    default:
        return KeyCode::None;
    }
}

} // namespace

// Returns the number the finger already holds, else a new one if create is set, else -1. With 1
// and 3 held, a new finger gets 2.
int SdlInput::FingerPointer(int64_t fingerId, bool create) {
    for (const Finger& f : _fingers) {
        if (f.sdlId == fingerId) return f.pointerId;
    }
    if (!create) return -1;
    // Small, reused numbers: the lowest one no finger holds.
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.pointerId == id; }))
        ++id;
    _fingers.push_back({fingerId, id});
    return id;
}

bool SdlInput::Feed(const SDL_Event& e, const Letterbox& box, InputQueue& queue) {
    switch (e.type) {
    case SDL_QUIT:
        queue.Quit();
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The auto-repeat of a held key is dropped, so holding it queues a single key down.
        if (e.key.repeat) return true;
        const KeyCode k = KeyOf(e.key.keysym.scancode);
        if (k == KeyCode::None) return true;
        if (e.type == SDL_KEYDOWN)
            queue.KeyDown(k);
        else
            queue.KeyUp(k);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as touches; SDL's mouse copies of them would be a second pointer.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        const Vec2 p = box.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        if (e.type == SDL_MOUSEBUTTONDOWN)
            queue.PointerDown(0, p);
        else
            queue.PointerUp(0, p);
        return true;
    }
    case SDL_MOUSEMOTION: {
        // Motion counts only while the left button is held, so hovering queues nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return true;
        queue.PointerMove(0, box.WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID);
        int ww = 0, wh = 0;
        if (w) SDL_GetWindowSize(w, &ww, &wh);
        if (ww <= 0 || wh <= 0) return true;
        // Touch coordinates are 0..1 over the window.
        const Vec2 p = box.WindowToScreen({e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)});
        // Only a down event may add a finger; a move or an up from one that is not in the list
        // gets -1 and is dropped.
        const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return true;
        if (e.type == SDL_FINGERDOWN)
            queue.PointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
            queue.PointerMove(id, p);
        else {
            queue.PointerUp(id, p);
            // Frees the number for a later finger, once the release has been queued under it.
            std::erase_if(_fingers, [&](const Finger& f) { return f.sdlId == e.tfinger.fingerId; });
        }
        return true;
    }
    default:
        // Not input, so the caller can tell that the event is still unhandled.
        return false;
    }
}

} // namespace Aeon
