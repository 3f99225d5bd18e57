#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareCanvas.h"

struct SDL_Surface;

namespace Aeon {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// Draws into an offscreen picture of the logical canvas (720 x 1280), with no display at all: screenshots of a
// headless run, and tests that look at pixels.
//
// Quads, the whole of a frame but for a few, are drawn straight into the picture's pixels (SoftwareCanvas), pixel
// for pixel as SDL's software renderer draws them; mirrored quads, whole quarter turns and triangles, which that
// renderer draws by ways of their own, still go through it on the same picture. The frame's background fill waits for
// the first drawing and is left out when that drawing is an opaque picture over the whole canvas. A stretched drawing
// whose size holds still from one frame to the next is stretched once and kept (within a memory budget, where what
// went longest undrawn makes room, and until it has gone unused for five seconds of frames), so a still or scrolling
// world only lays down pixels.
class SoftwareRenderer : public SdlRenderer {
public:
    explicit SoftwareRenderer(std::filesystem::path resourcesDir,
                              std::filesystem::path fontsDir = FontLibrary::DefaultFontsDir);
    ~SoftwareRenderer() override;

    // False (with SDL's reason in `error`) when the picture could not be made.
    bool Ok() const { return Sdl() != nullptr; }
    const std::string& Error() const { return _error; }

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawQuad(const Quad& quad) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) override;

    // Writes the last frame as a PNG; false with the reason in `error`.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    // The colour of the last frame at a screen point (canvas pixels, origin lower-left, y up).
    Color32 PixelAt(int x, int y) const;

    // Bytes held by kept stretched drawings, and the most they may hold.
    size_t StretchedBytes() const { return _stretchedBytes; }
    static constexpr size_t StretchedBudget = size_t{48} << 20;

protected:
    std::unique_ptr<Texture::Raster> CreateRaster(SDL_Surface* surface) override;
    SDL_Texture* SdlTextureOf(Texture::Raster& raster) override;

private:
    // A drawing stretched to one size, as it was last laid down.
    struct Stretched {
        uint64_t raster = 0;
        PixelRect source;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
        StretchedImage image;
    };
    struct StretchKey {
        uint64_t raster = 0;
        PixelRect source;
        int width = 0, height = 0;
        bool operator==(const StretchKey&) const = default;
    };

    // The deferred background fill, done before anything that needs it underneath.
    void FlushClear();
    // What SDL draws goes straight into the picture, before anything drawn after it.
    void DrawThroughSdl(const Quad& quad);
    const Stretched* StretchedFor(const StretchKey& key, const PixelImage& image);

    SDL_Surface* _surface = nullptr;
    std::string _error;
    std::optional<SoftwareCanvas> _canvas;
    bool _clearPending = false;
    uint32_t _clearColor = 0xff000000u;
    uint64_t _frame = 0;
    std::vector<std::unique_ptr<Stretched>> _stretched;
    size_t _stretchedBytes = 0;
    // Stretched sizes asked for this frame and the one before that were not kept yet: asked for twice in a row,
    // they are.
    std::vector<StretchKey> _askedNow, _askedBefore;
};

} // namespace Aeon
