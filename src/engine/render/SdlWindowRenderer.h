#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace Aeon {

// The desktop window: phone portrait (450 x 800 at first, resizable), the logical canvas letterboxed into it, drawn
// by the graphics card where there is one and by SDL's own software drawing where there is none (a display without
// direct rendering would otherwise run OpenGL on the processor, the heaviest way to draw a 2D frame).
//
// A frame is recorded as it is drawn and only put on the screen when it differs from the one shown: an idle world
// whose animations rest costs the processor no drawing. Whatever is not in the recorded frame (the window was
// uncovered, resized, shown again) the shell reports with Invalidate.
class SdlWindowRenderer : public SdlRenderer {
public:
    struct Options {
        std::string title = "Aeonfold";
        int width = 450;
        int height = 800;
        std::filesystem::path fontsDir = FontLibrary::DefaultFontsDir;
    };

    // Null with the reason in `error` when no window can be opened (no display).
    static std::unique_ptr<SdlWindowRenderer> Open(std::filesystem::path resourcesDir, const Options& options,
                                                   std::string& error);

    // Only Open can make the token, so a window renderer always comes from Open.
    class Token {
        friend class SdlWindowRenderer;
        Token() = default;
    };
    SdlWindowRenderer(Token, std::filesystem::path resourcesDir, std::filesystem::path fontsDir);
    ~SdlWindowRenderer() override;

    SDL_Window* Window() const { return _window; }
    bool Accelerated() const { return _accelerated; }
    // Whether presenting waits for the display's refresh: the frame loop then needs no sleep of its own after a
    // frame that was shown.
    bool VSync() const { return _vsync; }
    // Where the canvas sits in the window's own coordinates (those of mouse and touch events).
    Letterbox WindowLetterbox() const;

    // The next frame is shown whatever it holds: the window's pixels are no longer the last frame's.
    void Invalidate() { _mustShow = true; }
    // Whether the last frame was put on the screen (false: it was the same as the one shown).
    bool LastFrameShown() const { return _lastShown; }
    int64_t FramesShown() const { return _framesShown; }

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawQuad(const Quad& quad) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
    std::shared_ptr<Texture> RenderText(std::string_view utf8, const TextStyle& style) override;

protected:
    void Present() override;

private:
    // What lives between a frame's drawing and its end. Text released while a frame is recorded is kept until the
    // frame is drawn, so that no recorded drawing points at a freed texture.
    struct FrameState {
        bool recording = false;
        std::vector<std::shared_ptr<Texture>> released;
    };
    struct Recorded {
        Quad quad;
        int pixelWidth = 0, pixelHeight = 0;   // the texture's raster as recorded, for its source rectangle
        int firstVertex = -1, vertexCount = 0; // triangles instead of a quad
    };
    void Mix(uint64_t value) { _hash = (_hash ^ value) * 1099511628211ull; }
    void Mix(float value);
    void Mix(Color c);
    void MixTexture(const Texture* texture);
    // Software drawing's fast paths for a quad about to be drawn: true when it was drawn here.
    bool SnapOrFill(Quad& q);

    SDL_Window* _window = nullptr;
    bool _accelerated = false;
    bool _vsync = false;
    bool _videoStarted = false;
    bool _mustShow = true;
    bool _lastShown = false;
    int64_t _framesShown = 0;
    Color _clear;
    uint64_t _hash = 0;
    uint64_t _shownHash = 0;
    RenderStats _recordedStats;
    std::vector<Recorded> _recorded;
    std::vector<Vertex> _vertices;
    std::shared_ptr<FrameState> _frame = std::make_shared<FrameState>();
};

} // namespace Aeon
