/*
 * Draws canvas-space quads, triangles and text through one SDL renderer, scaling and shifting
 * every position by the letterbox. Attach has to come before anything can be drawn; until then,
 * and after Detach, the drawing calls return without effect, though text can still be measured.
 * BeginFrame measures the output and sets the letterbox that the draws after it use. Pictures need
 * EnsureRaster before they are drawn, because RasterOf replaces one without a raster by the
 * placeholder. Rasters watch the shared renderer through weak pointers, which decides who frees
 * their SDL textures.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Screen.h"

namespace Aeon {
namespace {

// A raster owned by an SDL renderer. SDL frees every texture with its renderer, so a raster that outlives its
// renderer must not free it again.
class SdlRaster : public Texture::Raster {
public:
    SdlRaster(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> owner) : texture(texture), _owner(std::move(owner)) {}
    ~SdlRaster() override {
        if (!_owner.expired()) SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;

private:
    std::weak_ptr<SDL_Renderer> _owner;
};

// Clamps before scaling, so an out-of-range channel saturates instead of wrapping; 0.5 gives
// 127.5, which rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

const Color Magenta{1, 0, 1, 1};

} // namespace

SdlRenderer::SdlRenderer(std::filesystem::path resourcesDir, std::filesystem::path fontsDir)
    : Renderer(std::move(resourcesDir)), _fonts(std::move(fontsDir)) {
    // Fits the canvas to its own size, so the raster scale is usable before any output has been
    // measured.
    _letterbox = Letterbox::Fit(Screen::Width, Screen::Height, Screen::Width, Screen::Height);
}

SdlRenderer::~SdlRenderer() {
    Detach();
}

// The deleter ties SDL_DestroyRenderer to the last shared owner; rasters hold only weak references
// and so never keep the renderer alive.
void SdlRenderer::Attach(SDL_Renderer* renderer) {
    _renderer = std::shared_ptr<SDL_Renderer>(renderer, [](SDL_Renderer* r) { SDL_DestroyRenderer(r); });
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Solid rectangles and placeholders are a white pixel tinted: one path for everything drawn.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // Made even when the surface failed: the white texture then has no raster, RasterOf returns
    // null and solid draws are skipped.
    _white = std::make_unique<Texture>("", Vec2{1, 1}, false);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        if (auto raster = CreateRaster(s)) _white->SetRaster(std::move(raster), 1, 1, 1);
        SDL_FreeSurface(s);
    }
}

std::unique_ptr<Texture::Raster> SdlRenderer::CreateRaster(SDL_Surface* surface) {
    SDL_Renderer* r = Sdl();
    SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, surface) : nullptr;
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_unique<SdlRaster>(t, _renderer);
}

// The cast holds only for rasters made by CreateRaster above, so a backend that overrides one of
// the two must override the other as well.
SDL_Texture* SdlRenderer::SdlTextureOf(Texture::Raster& raster) {
    return static_cast<SdlRaster&>(raster).texture;
}

// The white pixel goes first, while its owner still lives, and frees its own SDL texture. Rasters
// that remain see the owner expired and leave their textures to SDL. A second call finds both
// pointers empty and does nothing.
void SdlRenderer::Detach() {
    _white.reset();
    _renderer.reset();
}

void SdlRenderer::FitOutput(int& w, int& h) {
    // Both sizes stay zero when there is no renderer to ask.
    w = h = 0;
    if (SDL_Renderer* r = Sdl()) SDL_GetRendererOutputSize(r, &w, &h);
    _letterbox = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h), Screen::Width, Screen::Height);
}

void SdlRenderer::BeginFrame(Color clear) {
    _stats = {};
    SDL_Renderer* r = Sdl();
    if (!r) return;
    int w = 0, h = 0;
    FitOutput(w, h);
    const RectF v = _letterbox.Viewport();
    const SDL_Rect clip{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                        static_cast<int>(std::ceil(v.w)), static_cast<int>(std::ceil(v.h))};
    // The black bars only where there are bars: when the canvas covers the whole target (the offscreen picture, a
    // window of the phone's shape) its own background fill is the one pass over the pixels.
    SDL_RenderSetClipRect(r, nullptr);
    if (clip.x > 0 || clip.y > 0 || clip.w < w || clip.h < h) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    // The clip stays set for the whole frame, keeping drawings that reach past the canvas out of
    // the bars. The background is a fill rather than a clear because SDL_RenderClear ignores the
    // clip.
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawColor(r, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderFillRect(r, &clip);
}

void SdlRenderer::EndFrame() {
    if (Sdl()) Present();
}

// A null texture means solid colour: the white pixel with the caller's colour untouched. A missing
// picture, or one without a raster yet, takes the white pixel in magenta but keeps the caller's
// alpha, so fades still work.
SDL_Texture* SdlRenderer::RasterOf(const Texture* texture, Color& color, bool& whole) {
    const Texture* use = texture;
    whole = false;
    if (!use || use->Missing() || !use->GetRaster()) {
        if (use) color = Color{Magenta.r, Magenta.g, Magenta.b, color.a};
        use = _white.get();
        whole = true;
    }
    Texture::Raster* raster = use ? use->GetRaster() : nullptr;
    return raster ? SdlTextureOf(*raster) : nullptr;
}

void SdlRenderer::DrawQuad(const Quad& q) {
    SDL_Renderer* r = Sdl();
    if (!r || q.dest.w <= 0 || q.dest.h <= 0 || q.color.a <= 0) return;
    Color color = q.color;
    bool whole = false;
    SDL_Texture* t = RasterOf(q.texture, color, whole);
    if (!t) return;
    // The modulation is state of the SDL texture, left over from its previous draw, so it is set
    // again for each quad.
    SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(t, Byte(color.a));
    // With scale 1.5 and offsetX 40, a quad at x 100 that is 20 wide lands at 190 and is 30 wide.
    const float s = _letterbox.scale;
    const SDL_FRect dst{_letterbox.offsetX + q.dest.x * s, _letterbox.offsetY + q.dest.y * s, q.dest.w * s,
                        q.dest.h * s};
    SDL_Rect src{};
    const bool useSource = !whole && q.source.w > 0 && q.source.h > 0;
    // At least one pixel each way: a source width of 0.3 would round to an empty rectangle.
    if (useSource) {
        src = {static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
               std::max(1, static_cast<int>(std::lround(q.source.w))),
               std::max(1, static_cast<int>(std::lround(q.source.h)))};
    }
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    if (q.rotation == 0 && flip == 0)
        SDL_RenderCopyF(r, t, useSource ? &src : nullptr, &dst);
    else
        SDL_RenderCopyExF(r, t, useSource ? &src : nullptr, &dst, q.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    ++_stats.drawCalls;
    ++_stats.quads;
}

void SdlRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    SDL_Renderer* r = Sdl();
    if (!r || count < 3) return;
    Color tint = Color::White();
    bool whole = false;
    SDL_Texture* t = RasterOf(texture, tint, whole);
    if (!t) return;
    // The vertices carry the colour here, so any tint a quad left on this texture must be
    // neutralised first.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    _vertices.resize(static_cast<size_t>(count));
    const float s = _letterbox.scale;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const Color c = Tinted(v.color, tint);
        _vertices[static_cast<size_t>(i)] =
            SDL_Vertex{{_letterbox.offsetX + v.position.x * s, _letterbox.offsetY + v.position.y * s},
                       {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                       {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(r, t, _vertices.data(), count, nullptr, 0);
    ++_stats.drawCalls;
    ++_stats.triangleBatches;
}

void SdlRenderer::EnsureRaster(Texture& texture, float scale) {
    SDL_Renderer* r = Sdl();
    if (!r || texture.Missing()) return;
    if (!texture.IsVector() && texture.GetRaster()) return;
    const Vec2 native = texture.NativeSize();
    // A raster is as sharp as wanted when it has the pixels wanted: its own scale is its whole pixels over the
    // picture's size, a little under what was asked whenever the pixel count rounded down, and that must not count
    // as wanting more (which made most pictures a quarter too big, drawn twice at the start and blitted stretched).
    if (texture.IsVector() && texture.GetRaster() && std::lround(native.x * scale) <= texture.PixelWidth() &&
        std::lround(native.y * scale) <= texture.PixelHeight())
        return;
    // Having 1.0 and wanting 1.1 gives 1.25; wanting 2.0 gives 2.0.
    float next = texture.IsVector() ? NextRasterScale(texture.RasterScale(), scale) : 1.0f;
    const float side = std::max(native.x, native.y);
    // Caps the longer side: a 1000-pixel side at scale 5 would need 5000, so the scale drops to
    // 4.096.
    if (side * next > MaxRasterSide) next = MaxRasterSide / side;
    // The cap may have pulled the scale back to what the raster already has; decoding again would
    // gain nothing.
    if (texture.GetRaster() && next <= texture.RasterScale()) return;
    const std::filesystem::path file = ResourcesDir() / texture.Path();
    SDL_Surface* surface = ImageFiles::Load(file, native, next);
    std::unique_ptr<Texture::Raster> raster = surface ? CreateRaster(surface) : nullptr;
    const int w = surface ? surface->w : 0, h = surface ? surface->h : 0;
    if (surface) SDL_FreeSurface(surface);
    if (!raster) {
        Log::Warning("Image \"" + texture.Path() + "\" cannot be decoded (" + SDL_GetError() +
                     "); drawing a magenta placeholder instead");
        // From now on the check at the top returns early, so the file is not decoded and reported
        // again on each call.
        texture.MarkMissing();
        return;
    }
    texture.SetRaster(std::move(raster), w, h, texture.IsVector() ? static_cast<float>(w) / native.x : 1.0f);
}

std::shared_ptr<Texture> SdlRenderer::RenderText(std::string_view utf8, const TextStyle& style) {
    SDL_Renderer* r = Sdl();
    if (!r || utf8.empty()) return nullptr;
    TTF_Font* font = _fonts.Get(style.bold, style.pixelSize, style.outline);
    if (!font) return nullptr;
    // Alignment is state of the font, which other calls may have changed, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    // A string view need not end in a null character, which SDL_ttf requires; the member buffer
    // keeps its capacity between calls.
    _textBuffer.assign(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, _textBuffer.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!surface) return nullptr;
    std::unique_ptr<Texture::Raster> raster = CreateRaster(surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!raster) return nullptr;
    auto texture = std::make_shared<Texture>("", Vec2{static_cast<float>(w), static_cast<float>(h)}, false);
    texture->SetRaster(std::move(raster), w, h, 1);
    return texture;
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    TTF_Font* font = _fonts.Get(style.bold, style.pixelSize, style.outline);
    if (!font) return {};
    _textBuffer.assign(utf8);
    // A single unwrapped line can be measured from the font alone. Wrapped or multi-line text is
    // rendered to a surface just for its size, which costs far more.
    if (style.wrapWidth <= 0 && _textBuffer.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, _textBuffer.c_str(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, _textBuffer.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!s) return {};
    const Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return size;
}

} // namespace Aeon
