/*
 * Gives a test runtime a renderer and scripted input; a null renderer argument is replaced by a
 * NullRenderer, so nothing is drawn.
 */
#include "tests/support/TestScreen.h"

namespace Aeon::Testing {

TestScreen::TestScreen(TestRuntime& runtime, std::unique_ptr<Renderer> renderer)
    : _renderer(renderer ? std::move(renderer) : std::make_unique<NullRenderer>(runtime.Engine().ResourcesDir())),
      _render(RenderSystem::Install(runtime.Engine(), *_renderer)), _input(runtime) {}

TestScreen::~TestScreen() = default;

} // namespace Aeon::Testing
