#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"

namespace Aeon {

// One textured (or, without a texture, solid) rectangle in target coordinates: canvas pixels with the origin at the
// top-left corner and y growing downwards, as the backends draw.
struct Quad {
    const Texture* texture = nullptr;
    RectF source;       // texture raster pixels (top-left origin); empty: the whole texture
    RectF dest;         // target canvas pixels (x, y is the top-left corner)
    float rotation = 0; // degrees, clockwise on the screen, about the centre of `dest`
    bool flipX = false, flipY = false;
    Color color = Color::White();
};

// A vertex of textured triangles (radial fills): target canvas pixels (y down), texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::White();
};

enum class TextAlign { Left, Center, Right };

// How a piece of text is rasterized. Sizes are in target pixels.
struct TextStyle {
    int pixelSize = 24;
    bool bold = false;
    int outline = 0;   // >0: the glyphs' outline of that width, for drawing under the text
    int wrapWidth = 0; // >0: lines are broken to fit; 0: only at line breaks
    TextAlign align = TextAlign::Left;
    bool operator==(const TextStyle&) const = default;
};

struct RenderStats {
    int drawCalls = 0; // quads and triangle batches drawn this frame
    int quads = 0;
    int triangleBatches = 0;
};

// What every backend offers: frames of quads and triangles on the logical canvas, images loaded once per renderer,
// and text. Images are keyed by their path under the resources folder; a file that cannot be read is reported once
// as a WARNING and drawn as a magenta placeholder.
class Renderer {
public:
    explicit Renderer(std::filesystem::path resourcesDir);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    // A number no other renderer of this process has: components key what they cached on it.
    uint64_t Id() const { return _id; }
    const std::filesystem::path& ResourcesDir() const { return _resourcesDir; }

    // Target pixels per canvas pixel: how sharp a raster must be (the window's letterbox scale; 1 offscreen).
    virtual float RasterScale() const { return 1; }

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;
    virtual void DrawQuad(const Quad& quad) = 0;
    virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) = 0;

    // The image at `path` (under the resources folder, or absolute). Reads its size at once; the raster comes with
    // EnsureRaster. The same texture every time.
    std::shared_ptr<Texture> GetTexture(const std::string& path);
    // Makes the raster at least `scale` raster pixels per native pixel (vector images; bitmaps have one raster).
    virtual void EnsureRaster(Texture& texture, float scale) = 0;

    // White text (tinted when drawn), or null for empty text or a backend that draws no text.
    virtual std::shared_ptr<Texture> RenderText(std::string_view utf8, const TextStyle& style) = 0;
    // The size in target pixels that RenderText would make.
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;

    const RenderStats& Stats() const { return _stats; }
    int TextureCount() const { return static_cast<int>(_textures.size()); }

protected:
    RenderStats _stats;

private:
    uint64_t _id;
    std::filesystem::path _resourcesDir;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
};

// Fixed-step growth of rasters: a drawing that needs a little more than the raster has gets a quarter more, so a
// growing tween re-rasterizes a handful of times, not every frame.
float NextRasterScale(float current, float wanted);

} // namespace Aeon
