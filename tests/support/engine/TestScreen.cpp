/*
 * Puts a renderer, the render system and scripted input on top of a test runtime, and finds the
 * points at which a test taps elements.
 */
#include <gtest/gtest.h>

#include "tests/support/engine/TestScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Aeon::Testing {

// Members are built in declaration order, so the renderer exists before Install takes a reference
// to it, and it is destroyed after the render system.
TestScreen::TestScreen(EngineTestRuntime& runtime, std::unique_ptr<Renderer> renderer)
    : _renderer(renderer ? std::move(renderer) : std::make_unique<NullRenderer>(runtime.Engine().ResourcesDir())),
      _render(RenderSystem::Install(runtime.Engine(), *_renderer)), _input(runtime) {}

TestScreen::~TestScreen() = default;

std::unique_ptr<TestScreen> TestScreen::Software(EngineTestRuntime& runtime) {
    auto renderer = std::make_unique<SoftwareRenderer>(runtime.Engine().ResourcesDir());
    // EXPECT_TRUE does not stop the test, so the screen is returned even after a failure.
    EXPECT_TRUE(renderer->Ok()) << renderer->Error();
    return std::make_unique<TestScreen>(runtime, std::move(renderer));
}

Vec2 TestScreen::CentreOf(SceneObject& element) {
    auto* rect = dynamic_cast<RectTransform*>(&element.GetTransform());
    if (!rect) {
        ADD_FAILURE() << element.Path() << " is no screen element";
        return {};
    }
    const RectF r = rect->ScreenRect();
    // A rect at (10, 20) of size 100 by 40 gives (60, 40).
    return {r.x + r.w / 2, r.y + r.h / 2};
}

} // namespace Aeon::Testing
