#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace Aeon {

// The desktop window: phone portrait (450 x 800 at first, resizable), the logical canvas letterboxed into it, drawn
// by the graphics card where there is one and in software otherwise.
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
    // Whether presenting waits for the display's refresh: the frame loop then needs no sleep of its own.
    bool VSync() const { return _vsync; }
    // Where the canvas sits in the window's own coordinates (those of mouse and touch events).
    Letterbox WindowLetterbox() const;

protected:
    void Present() override;

private:
    SDL_Window* _window = nullptr;
    bool _accelerated = false;
    bool _vsync = false;
    bool _videoStarted = false;
};

} // namespace Aeon
