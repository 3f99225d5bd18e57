#include "engine/render/SdlWindowRenderer.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Aeon {

SdlWindowRenderer::SdlWindowRenderer(Token, std::filesystem::path resourcesDir, std::filesystem::path fontsDir)
    : SdlRenderer(std::move(resourcesDir), std::move(fontsDir)) {}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Open(std::filesystem::path resourcesDir, const Options& options,
                                                           std::string& error) {
    auto w = std::make_unique<SdlWindowRenderer>(Token{}, std::move(resourcesDir), options.fontsDir);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    w->_videoStarted = true;
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Presenting in step with the display where it can: no torn pictures, and no frames drawn that nobody sees.
    SDL_Renderer* r = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED);
    w->_accelerated = r != nullptr;
    if (!r) r = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    w->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Window opened: ") + std::to_string(options.width) + " x " + std::to_string(options.height) +
              ", drawing with " + (info.name ? info.name : "?") + (w->_accelerated ? "" : " (software)") +
              (w->_vsync ? ", in step with the display" : ""));
    w->Attach(r);
    return w;
}

SdlWindowRenderer::~SdlWindowRenderer() {
    Detach();
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox SdlWindowRenderer::WindowLetterbox() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h), Screen::Width, Screen::Height);
}

void SdlWindowRenderer::Present() {
    SDL_RenderPresent(Sdl());
}

} // namespace Aeon
