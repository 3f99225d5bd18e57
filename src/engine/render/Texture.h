#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Aeon {

// An image as the renderer holds it: the asset's own size and, once something drew it, a raster at some scale.
// Renderers hand textures out shared: a component keeps its texture while it lives, and a renderer upgrades the
// raster in place when a bigger drawing needs more pixels, so every holder sees the sharper version.
class Texture {
public:
    // The backend's raster (a GPU or software texture); freed with the texture.
    class Raster {
    public:
        virtual ~Raster() = default;
    };

    Texture(std::string path, Vec2 nativeSize, bool missing)
        : _path(std::move(path)), _nativeSize(nativeSize), _missing(missing), _version(NextVersion()) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The path under the resources folder, or "" for rendered text.
    const std::string& Path() const { return _path; }
    // The asset's own size in its pixels (an SVG's width and height).
    Vec2 NativeSize() const { return _nativeSize; }
    // The file could not be read: drawn as a magenta placeholder.
    bool Missing() const { return _missing; }

    // Raster pixels per native pixel; 0 until first rasterized. Bitmaps have one fixed raster.
    float RasterScale() const { return _rasterScale; }
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    bool IsVector() const { return _vector; }
    // Changes whenever what the texture draws changes (a new raster, the placeholder) and never repeats in a
    // process, so a frame can be told from the last one even when a texture was made where another was freed.
    uint64_t Version() const { return _version; }

    // For backends.
    Raster* GetRaster() const { return _raster.get(); }
    void SetRaster(std::unique_ptr<Raster> raster, int pixelWidth, int pixelHeight, float scale) {
        _raster = std::move(raster);
        _pixelWidth = pixelWidth;
        _pixelHeight = pixelHeight;
        _rasterScale = scale;
        _version = NextVersion();
    }
    void SetVector(bool vector) { _vector = vector; }
    // The file turned out unreadable when decoded: from now on it is drawn as the placeholder.
    void MarkMissing() {
        _missing = true;
        _raster.reset();
        _version = NextVersion();
    }

private:
    static uint64_t NextVersion() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    std::string _path;
    Vec2 _nativeSize;
    bool _missing = false;
    bool _vector = false;
    float _rasterScale = 0;
    int _pixelWidth = 0, _pixelHeight = 0;
    uint64_t _version = 0;
    std::unique_ptr<Raster> _raster;
};

} // namespace Aeon
