#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Aeon::Tools {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// What the game's SVG rasterizer is given must stay inside the subset it draws faithfully: plain shapes,
// solid and gradient paint, opacity and transforms. Anything else either vanishes silently or renders wrong,
// so it is rejected here before it reaches a player's screen.
class SvgCheck {
public:
    // Problems with the text of one file: forbidden elements or attributes, a missing size or view box.
    static std::vector<std::string> Lint(const std::string& text, int& width, int& height);

    // Rasterizes the file with SDL2_image at its own size; null with `error` set when it fails or comes out
    // blank.
    static SurfacePtr Load(const std::string& path, std::string& error);

    // The same file rasterized at another size (used only for thumbnails).
    static SurfacePtr LoadSized(const std::string& path, int width, int height);
};

} // namespace Aeon::Tools
