#include <gtest/gtest.h>

#include "tests/support/engine/TestScreen.h"

namespace Aeon::Testing {

TestScreen::TestScreen(EngineTestRuntime& runtime, std::unique_ptr<Renderer> renderer)
    : _renderer(renderer ? std::move(renderer) : std::make_unique<NullRenderer>(runtime.Engine().ResourcesDir())),
      _render(RenderSystem::Install(runtime.Engine(), *_renderer)), _input(runtime) {}

TestScreen::~TestScreen() = default;

std::unique_ptr<TestScreen> TestScreen::Software(EngineTestRuntime& runtime) {
    auto renderer = std::make_unique<SoftwareRenderer>(runtime.Engine().ResourcesDir());
    EXPECT_TRUE(renderer->Ok()) << renderer->Error();
    return std::make_unique<TestScreen>(runtime, std::move(renderer));
}

} // namespace Aeon::Testing
