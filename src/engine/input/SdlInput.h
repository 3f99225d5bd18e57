#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/InputQueue.h"
#include "engine/render/Letterbox.h"

union SDL_Event;

namespace Aeon {

// Translates the window's events into the input queue: the left mouse button and touches become pointers in screen
// coordinates (through the window's letterbox), Escape and a phone's back button the back key, the close box the
// quit event.
class SdlInput {
public:
    // True when the event was input (and was queued, or deliberately dropped).
    bool Feed(const SDL_Event& event, const Letterbox& windowLetterbox, InputQueue& queue);

private:
    int FingerPointer(int64_t fingerId, bool create);

    struct Finger {
        int64_t sdlId;
        int pointerId;
    };
    std::vector<Finger> _fingers;
};

} // namespace Aeon
