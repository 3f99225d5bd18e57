#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Screen.h"

namespace Aeon {

SoftwareRenderer::SoftwareRenderer(std::filesystem::path resourcesDir, std::filesystem::path fontsDir)
    : SdlRenderer(std::move(resourcesDir), std::move(fontsDir)) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::Width, Screen::Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        _error = SDL_GetError();
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(_surface);
    if (!r) {
        _error = SDL_GetError();
        return;
    }
    Attach(r);
}

SoftwareRenderer::~SoftwareRenderer() {
    Detach();
    if (_surface) SDL_FreeSurface(_surface);
}

bool SoftwareRenderer::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!_surface) {
        error = "no picture: " + _error;
        return false;
    }
    if (IMG_SavePNG(_surface, file.string().c_str()) != 0) {
        error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

Color32 SoftwareRenderer::PixelAt(int x, int y) const {
    const int row = Screen::Height - 1 - y;
    if (!_surface || x < 0 || x >= _surface->w || row < 0 || row >= _surface->h) return {};
    const auto* p = static_cast<const uint8_t*>(_surface->pixels) + row * _surface->pitch + x * 4;
    Uint32 value = 0;
    SDL_memcpy(&value, p, 4);
    Color32 c;
    SDL_GetRGBA(value, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace Aeon
