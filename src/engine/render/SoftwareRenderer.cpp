#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/Screen.h"

namespace Aeon {
namespace {

// A picture as this backend keeps it: its own pixels, which never change once made (a sharper raster is a new
// one), in the layout SDL would have kept them in, so that both draw it alike. SDL's copy is made only when SDL
// is asked to draw it (turned or mirrored quads, triangles).
class SoftRaster : public Texture::Raster {
public:
    explicit SoftRaster(SDL_Surface* s) : surface(s), serial(++NextSerial), runs(PixelRuns::Of(Image())) {
        opaque = runs.runs.size() == static_cast<size_t>(s->h) &&
                 std::all_of(runs.runs.begin(), runs.runs.end(),
                             [&](const PixelRuns::Run& r) { return r.opaque && r.x == 0 && r.length == s->w; });
    }
    ~SoftRaster() override {
        sdl.reset();
        SDL_FreeSurface(surface);
    }
    PixelImage Image() const {
        return {static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4,
                surface->format->format == SDL_PIXELFORMAT_ABGR8888};
    }

    SDL_Surface* surface;
    // Kept stretched drawings are keyed by this, never by an address a later raster could have again.
    const uint64_t serial;
    const PixelRuns runs;
    bool opaque = false;
    std::unique_ptr<Texture::Raster> sdl;

private:
    static inline std::atomic<uint64_t> NextSerial{0};
};

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// A stretched drawing not drawn for this many frames (five seconds) is let go: long enough to outlast a scroll to
// the next civilization and back.
constexpr uint64_t StretchedFrames = 300;

} // namespace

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
    const SDL_Rect all{0, 0, Screen::Width, Screen::Height};
    SDL_RenderSetClipRect(r, &all);
    _canvas.emplace(static_cast<uint32_t*>(_surface->pixels), _surface->w, _surface->h, _surface->pitch / 4);
    _askedNow.reserve(256);
    _askedBefore.reserve(256);
}

SoftwareRenderer::~SoftwareRenderer() {
    Detach();
    if (_surface) SDL_FreeSurface(_surface);
}

std::unique_ptr<Texture::Raster> SoftwareRenderer::CreateRaster(SDL_Surface* surface) {
    if (!surface || !Sdl()) return nullptr;
    // The layouts SDL keeps as they are stay so; others become one it would blend the same way.
    const uint32_t format = surface->format->format;
    uint32_t keep = SDL_PIXELFORMAT_ARGB8888;
    if (format == SDL_PIXELFORMAT_ABGR8888 || (format != SDL_PIXELFORMAT_ARGB8888 && surface->format->Amask))
        keep = SDL_PIXELFORMAT_ABGR8888;
    SDL_Surface* own = SDL_ConvertSurfaceFormat(surface, keep, 0);
    if (!own) return nullptr;
    return std::make_unique<SoftRaster>(own);
}

SDL_Texture* SoftwareRenderer::SdlTextureOf(Texture::Raster& raster) {
    auto* soft = dynamic_cast<SoftRaster*>(&raster);
    if (!soft) return SdlRenderer::SdlTextureOf(raster);
    if (!soft->sdl) soft->sdl = SdlRenderer::CreateRaster(soft->surface);
    return soft->sdl ? SdlRenderer::SdlTextureOf(*soft->sdl) : nullptr;
}

void SoftwareRenderer::BeginFrame(Color clear) {
    _stats = {};
    if (!_canvas) return;
    ++_frame;
    std::swap(_askedNow, _askedBefore);
    _askedNow.clear();
    std::erase_if(_stretched, [&](const std::unique_ptr<Stretched>& s) {
        if (s->lastFrame + StretchedFrames >= _frame) return false;
        _stretchedBytes -= s->image.pixels.size() * sizeof(uint32_t);
        return true;
    });
    _clearColor = 0xff000000u | (uint32_t{Byte(clear.r)} << 16) | (uint32_t{Byte(clear.g)} << 8) | Byte(clear.b);
    _clearPending = true;
}

void SoftwareRenderer::EndFrame() {
    FlushClear();
}

void SoftwareRenderer::FlushClear() {
    if (!_clearPending) return;
    _clearPending = false;
    _canvas->Fill({0, 0, _canvas->Width(), _canvas->Height()}, _clearColor);
}

void SoftwareRenderer::DrawThroughSdl(const Quad& quad) {
    FlushClear();
    SdlRenderer::DrawQuad(quad);
    SDL_RenderFlush(Sdl());
}

void SoftwareRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    if (!_canvas) return;
    FlushClear();
    SdlRenderer::DrawTriangles(texture, vertices, count);
    SDL_RenderFlush(Sdl());
}

namespace {
// The part of the picture a quad asks for, rounded to whole pixels and cut to the picture; empty when none of it is.
PixelRect SourceOf(const Quad& q, const SoftRaster& raster) {
    const PixelImage image = raster.Image();
    if (q.source.w <= 0 || q.source.h <= 0) return {0, 0, image.width, image.height};
    const int x = static_cast<int>(std::lround(q.source.x)), y = static_cast<int>(std::lround(q.source.y));
    const int x1 = std::min(image.width, x + std::max(1, static_cast<int>(std::lround(q.source.w))));
    const int y1 = std::min(image.height, y + std::max(1, static_cast<int>(std::lround(q.source.h))));
    PixelRect source{std::max(0, x), std::max(0, y), 0, 0};
    source.w = std::max(0, x1 - source.x);
    source.h = std::max(0, y1 - source.y);
    return source;
}
} // namespace

void SoftwareRenderer::DrawQuad(const Quad& q) {
    if (!_canvas || q.dest.w <= 0 || q.dest.h <= 0 || q.color.a <= 0) return;
    // Mirrored turns that are not whole quarter turns SDL still draws.
    const double degrees = q.rotation;
    const bool turned = q.rotation != 0 || q.flipX || q.flipY;
    if ((q.flipX || q.flipY) && static_cast<int>(degrees / 90) != degrees / 90) return DrawThroughSdl(q);
    SoftRaster* raster = nullptr;
    Color color = q.color;
    if (q.texture) {
        if (!q.texture->Missing() && q.texture->GetRaster()) {
            raster = dynamic_cast<SoftRaster*>(q.texture->GetRaster());
            if (!raster) return DrawThroughSdl(q);
        } else {
            color = {1, 0, 1, color.a}; // the placeholder of a picture that cannot be drawn
        }
    }
    if (turned && !raster) return DrawThroughSdl(q);
    const PixelTint tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // Whole pixels as SDL takes them: the corner and the size each cut towards zero.
    const Letterbox& box = OutputLetterbox();
    const float s = box.scale;
    const PixelRect dest{static_cast<int>(box.offsetX + q.dest.x * s), static_cast<int>(box.offsetY + q.dest.y * s),
                         static_cast<int>(q.dest.w * s), static_cast<int>(q.dest.h * s)};
    ++_stats.drawCalls;
    ++_stats.quads;
    if (dest.w <= 0 || dest.h <= 0) return;
    if (turned) {
        FlushClear();
        return _canvas->BlitTurned(raster->Image(), SourceOf(q, *raster), dest, q.dest.w * s / 2, q.dest.h * s / 2,
                                   degrees, q.flipX, q.flipY, tint);
    }
    const bool covers = dest.x <= 0 && dest.y <= 0 && dest.x + dest.w >= _canvas->Width() &&
                        dest.y + dest.h >= _canvas->Height() && tint.a == 255 && (!raster || raster->opaque);
    if (!raster) {
        if (covers) _clearPending = false;
        FlushClear();
        _canvas->FillTinted(dest, tint);
        return;
    }
    const PixelImage image = raster->Image();
    const PixelRect source = SourceOf(q, *raster);
    if (source.w <= 0 || source.h <= 0) return;
    if (covers) _clearPending = false;
    FlushClear();
    if (source.w == dest.w && source.h == dest.h)
        return _canvas->Blit(image, source, dest.x, dest.y, tint, &raster->runs);
    if (const Stretched* kept = StretchedFor({raster->serial, source, dest.w, dest.h}, image)) {
        return _canvas->Blit(kept->image.Image(), {0, 0, kept->width, kept->height}, dest.x, dest.y, tint,
                             &kept->image.runs);
    }
    _canvas->BlitScaled(image, source, dest, tint);
}

const SoftwareRenderer::Stretched* SoftwareRenderer::StretchedFor(const StretchKey& key, const PixelImage& image) {
    for (const auto& s : _stretched) {
        if (s->raster == key.raster && s->source == key.source && s->width == key.width && s->height == key.height) {
            s->lastFrame = _frame;
            return s.get();
        }
    }
    if (std::find(_askedBefore.begin(), _askedBefore.end(), key) == _askedBefore.end()) {
        // Only what fits the room reserved for it: a drawing that changes size every frame is not looked for.
        if (_askedNow.size() < _askedNow.capacity()) _askedNow.push_back(key);
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * sizeof(uint32_t);
    if (bytes > StretchedBudget) return nullptr;
    // Room is made by letting go of what went longest undrawn, never of what this frame has drawn.
    while (_stretchedBytes + bytes > StretchedBudget) {
        auto oldest = std::min_element(_stretched.begin(), _stretched.end(),
                                       [](const auto& a, const auto& b) { return a->lastFrame < b->lastFrame; });
        if (oldest == _stretched.end() || (*oldest)->lastFrame == _frame) return nullptr;
        _stretchedBytes -= (*oldest)->image.pixels.size() * sizeof(uint32_t);
        _stretched.erase(oldest);
    }
    auto kept = std::make_unique<Stretched>();
    kept->raster = key.raster;
    kept->source = key.source;
    kept->width = key.width;
    kept->height = key.height;
    kept->lastFrame = _frame;
    kept->image = StretchedImage::Of(image, key.source, key.width, key.height);
    _stretchedBytes += bytes;
    _stretched.push_back(std::move(kept));
    return _stretched.back().get();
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
