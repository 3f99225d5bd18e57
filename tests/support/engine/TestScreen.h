#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/support/engine/EngineTestRuntime.h"
#include "tests/support/engine/InputScript.h"

namespace Aeon {
class SceneObject;
}

namespace Aeon::Testing {

// The presentation of a test runtime: a renderer (the null one unless a test brings another, such as the software
// renderer to look at pixels), the render system drawing every frame, and an input script to play fingers and keys.
class TestScreen {
public:
    explicit TestScreen(EngineTestRuntime& runtime, std::unique_ptr<Renderer> renderer = nullptr);
    ~TestScreen();

    Renderer& GetRenderer() { return *_renderer; }
    // A screen drawn by the software renderer, so that a test can read its pixels; fails the test when the
    // renderer cannot start.
    static std::unique_ptr<TestScreen> Software(EngineTestRuntime& runtime);
    // The software renderer, or null when the screen has another.
    SoftwareRenderer* Software() { return dynamic_cast<SoftwareRenderer*>(_renderer.get()); }

    // The null renderer, or null when the test brought another.
    NullRenderer* Null() { return dynamic_cast<NullRenderer*>(_renderer.get()); }
    RenderSystem& Render() { return *_render; }
    InputScript& Input() { return _input; }

    // The centre of a screen element (an object with a rect transform) in input coordinates: canvas pixels, origin
    // lower left. An element without a rect transform fails the test and gives the origin.
    static Vec2 CentreOf(SceneObject& element);
    // A finger down and up on the centre of a screen element, as the player taps it.
    void Tap(SceneObject& element) { _input.Tap(CentreOf(element)); }

private:
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<RenderSystem> _render;
    InputScript _input;
};

} // namespace Aeon::Testing
