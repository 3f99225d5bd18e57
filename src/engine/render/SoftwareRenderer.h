#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace Aeon {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// Draws into an offscreen picture of the logical canvas (720 x 1280), with no display at all: screenshots of a
// headless run, and tests that look at pixels.
class SoftwareRenderer : public SdlRenderer {
public:
    explicit SoftwareRenderer(std::filesystem::path resourcesDir,
                              std::filesystem::path fontsDir = FontLibrary::DefaultFontsDir);
    ~SoftwareRenderer() override;

    // False (with SDL's reason in `error`) when the picture could not be made.
    bool Ok() const { return Sdl() != nullptr; }
    const std::string& Error() const { return _error; }

    // Writes the last frame as a PNG; false with the reason in `error`.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    // The colour of the last frame at a screen point (canvas pixels, origin lower-left, y up).
    Color32 PixelAt(int x, int y) const;

private:
    SDL_Surface* _surface = nullptr;
    std::string _error;
};

} // namespace Aeon
