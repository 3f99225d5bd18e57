#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Screen.h"
#include "tests/support/engine/InputScript.h"

namespace Aeon {
namespace {

// Polls the back key every frame, as the main screen does.
class BackKeyPoll : public Component {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) ++presses;
        if (Input::GetKey(KeyCode::Escape)) ++heldFrames;
    }
    int presses = 0;
    int heldFrames = 0;
};

TEST(Keys, TheBackKeyIsDownForExactlyOneFrame) {
    Testing::EngineTestRuntime rt;
    Testing::InputScript input(rt);
    auto& poll = rt.NewScene().CreateRoot("Main").AddComponent<BackKeyPoll>();
    input.PressBack();
    EXPECT_EQ(poll.presses, 1);
    EXPECT_EQ(poll.heldFrames, 1);
    // Held over several frames: still one press.
    input.Queue().KeyDown(KeyCode::Escape);
    rt.Frames(5);
    input.Queue().KeyUp(KeyCode::Escape);
    rt.Frames(1);
    EXPECT_EQ(poll.presses, 2);
    EXPECT_EQ(poll.heldFrames, 6);
    // Without an input system nothing is ever pressed.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(Keys, TheQuitEventAsksTheRuntimeToQuit) {
    Testing::EngineTestRuntime rt;
    Testing::InputScript input(rt);
    rt.NewScene();
    rt.Frames(1);
    EXPECT_FALSE(rt.Engine().QuitRequested());
    input.Queue().Quit();
    rt.Frames(1);
    EXPECT_TRUE(rt.Engine().QuitRequested());
}

TEST(ShellInput, WindowEventsBecomeScreenPointersAndKeys) {
    SdlInput sdl;
    InputQueue queue;
    std::vector<InputEvent> events;
    // A window twice as wide as the phone: the canvas sits in the middle, 0.625 window pixels per canvas pixel.
    const Letterbox box = Letterbox::Fit(900, 800, Screen::Width, Screen::Height);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = 450;
    e.button.y = 100;
    EXPECT_TRUE(sdl.Feed(e, box, queue));
    // SDL's mouse copy of a touch is not a second pointer; nor is the right button.
    e.button.which = SDL_TOUCH_MOUSEID;
    sdl.Feed(e, box, queue);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_RIGHT;
    sdl.Feed(e, box, queue);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_AC_BACK; // a phone's back button
    sdl.Feed(k, box, queue);
    k.key.repeat = 1; // held keys repeat; that is not a new press
    sdl.Feed(k, box, queue);
    SDL_Event q{};
    q.type = SDL_QUIT;
    sdl.Feed(q, box, queue);

    queue.TakeAll(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_FLOAT_EQ(events[0].position.x, 360);
    EXPECT_FLOAT_EQ(events[0].position.y, 1280 - 160) << "y up from the canvas bottom";
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(events[1].key, KeyCode::Escape);
    EXPECT_EQ(events[2].type, InputEvent::Type::Quit);
    EXPECT_TRUE(queue.Empty());
}

} // namespace
} // namespace Aeon
