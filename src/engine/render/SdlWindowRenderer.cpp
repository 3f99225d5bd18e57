#include "engine/render/SdlWindowRenderer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

// Last: the window system's headers define short macro names.
#include <SDL_syswm.h>

namespace Aeon {
namespace {

// Whether OpenGL in this window could only run on the processor: the user asked Mesa for it, or the X display offers
// no direct rendering (a virtual frame buffer, a remote display), which leaves OpenGL to a software rasterizer that
// costs tens of megabytes and a compiler before the first picture. Asked of the X server without loading any
// OpenGL; anything unclear counts as a graphics card.
bool OpenGlOnlyInSoftware(SDL_Window* window, std::string& why) {
    if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        software && *software && std::strcmp(software, "0") != 0) {
        why = "LIBGL_ALWAYS_SOFTWARE is set";
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return false;
    // The X library SDL has loaded already; nothing new is loaded for the question.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    bool direct = query == nullptr;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(info.info.x11.display, extension, &opcode, &event, &error)) direct = true;
    }
    dlclose(x11);
    if (!direct) why = "the display offers no direct rendering";
    return !direct;
#else
    (void)window;
    (void)why;
    return false;
#endif
}

uint32_t Bits(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace

SdlWindowRenderer::SdlWindowRenderer(Token, std::filesystem::path resourcesDir, std::filesystem::path fontsDir)
    : SdlRenderer(std::move(resourcesDir), std::move(fontsDir)) {
    _recorded.reserve(1024);
    _vertices.reserve(4096);
    _frame->released.reserve(16);
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Open(std::filesystem::path resourcesDir, const Options& options,
                                                           std::string& error) {
    auto w = std::make_unique<SdlWindowRenderer>(Token{}, std::move(resourcesDir), options.fontsDir);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    w->_videoStarted = true;
    // Hidden until it can draw: making the renderer may rebuild the window, which would otherwise reach the game as
    // the window being hidden and shown again.
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!w->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    std::string why;
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((!chosen || !*chosen) && OpenGlOnlyInSoftware(w->_window, why)) {
        // Straight into the window's pixels: no OpenGL loaded to turn the picture into a texture first.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        // Presenting in step with the display where it can: no torn pictures, and no frames drawn that nobody sees.
        r = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED);
        w->_accelerated = r != nullptr;
        if (!r) r = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    w->_accelerated = !software;
    // Software drawing only imitates the display's pace; the frame loop keeps its own.
    w->_vsync = !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const std::string name = info.name ? info.name : "?";
    Log::Info(std::string("Window opened: ") + std::to_string(options.width) + " x " + std::to_string(options.height) +
              ", drawing with " + name + (software && name != "software" ? " (software)" : "") +
              (why.empty() ? "" : " because " + why) + (w->_vsync ? ", in step with the display" : ""));
    w->Attach(r);
    SDL_ShowWindow(w->_window);
    return w;
}

SdlWindowRenderer::~SdlWindowRenderer() {
    _frame->recording = false;
    _frame->released.clear();
    _recorded.clear();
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

void SdlWindowRenderer::Mix(float value) {
    Mix(static_cast<uint64_t>(Bits(value)));
}

void SdlWindowRenderer::Mix(Color c) {
    Mix(static_cast<uint64_t>(Bits(c.r)) << 32 | Bits(c.g));
    Mix(static_cast<uint64_t>(Bits(c.b)) << 32 | Bits(c.a));
}

void SdlWindowRenderer::MixTexture(const Texture* texture) {
    Mix(texture ? texture->Version() : 0);
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    // The letterbox is brought up to date now, so that what is drawn this frame rasterizes at the window's scale.
    // Nothing reaches SDL until the frame is known to differ: a frame that is not shown leaves no commands queued.
    int w = 0, h = 0;
    FitOutput(w, h);
    _clear = clear;
    _recorded.clear();
    _vertices.clear();
    _recordedStats = {};
    _frame->recording = true;
    const Letterbox& box = OutputLetterbox();
    _hash = 1469598103934665603ull;
    Mix(clear);
    Mix(box.scale);
    Mix(box.offsetX);
    Mix(box.offsetY);
    Mix(static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32 | static_cast<uint32_t>(h));
}

void SdlWindowRenderer::DrawQuad(const Quad& q) {
    if (q.dest.w <= 0 || q.dest.h <= 0 || q.color.a <= 0) return;
    Recorded r;
    r.quad = q;
    if (q.texture) {
        r.pixelWidth = q.texture->PixelWidth();
        r.pixelHeight = q.texture->PixelHeight();
    }
    _recorded.push_back(r);
    MixTexture(q.texture);
    Mix(q.source.x);
    Mix(q.source.y);
    Mix(q.source.w);
    Mix(q.source.h);
    Mix(q.dest.x);
    Mix(q.dest.y);
    Mix(q.dest.w);
    Mix(q.dest.h);
    Mix(q.rotation);
    Mix(static_cast<uint64_t>(q.flipX) << 1 | static_cast<uint64_t>(q.flipY));
    Mix(q.color);
    ++_recordedStats.drawCalls;
    ++_recordedStats.quads;
}

void SdlWindowRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    if (count < 3) return;
    Recorded r;
    r.quad.texture = texture;
    r.firstVertex = static_cast<int>(_vertices.size());
    r.vertexCount = count;
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    _recorded.push_back(r);
    MixTexture(texture);
    Mix(static_cast<uint64_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        Mix(static_cast<uint64_t>(Bits(v.position.x)) << 32 | Bits(v.position.y));
        Mix(static_cast<uint64_t>(Bits(v.uv.x)) << 32 | Bits(v.uv.y));
        Mix(v.color);
    }
    ++_recordedStats.drawCalls;
    ++_recordedStats.triangleBatches;
}

void SdlWindowRenderer::EndFrame() {
    _lastShown = _mustShow || _hash != _shownHash;
    if (_lastShown && Sdl()) {
        SdlRenderer::BeginFrame(_clear);
        for (const Recorded& r : _recorded) {
            if (r.firstVertex >= 0) {
                SdlRenderer::DrawTriangles(r.quad.texture, _vertices.data() + r.firstVertex, r.vertexCount);
                continue;
            }
            Quad q = r.quad;
            // A raster made sharper later in the frame has more pixels: the source rectangle follows it.
            if (q.texture && q.source.w > 0 && r.pixelWidth > 0 && r.pixelHeight > 0 &&
                (q.texture->PixelWidth() != r.pixelWidth || q.texture->PixelHeight() != r.pixelHeight)) {
                const float sx = static_cast<float>(q.texture->PixelWidth()) / static_cast<float>(r.pixelWidth);
                const float sy = static_cast<float>(q.texture->PixelHeight()) / static_cast<float>(r.pixelHeight);
                q.source = {q.source.x * sx, q.source.y * sy, q.source.w * sx, q.source.h * sy};
            }
            if (!_accelerated && SnapOrFill(q)) continue;
            SdlRenderer::DrawQuad(q);
        }
        SdlRenderer::EndFrame();
        _shownHash = _hash;
        _mustShow = false;
        ++_framesShown;
    }
    _stats = _recordedStats;
    _frame->recording = false;
    _frame->released.clear();
}

bool SdlWindowRenderer::SnapOrFill(Quad& q) {
    // Drawing in software, a blit of a raster at its own size is a straight copy, and a stretched one (linear, blended)
    // goes through a scratch copy of the picture: most of a frame's time when a full-screen picture comes out a
    // pixel wider than its raster. A drawing within a pixel of its raster's size is drawn at that size.
    const Letterbox& box = OutputLetterbox();
    if (box.scale <= 0 || q.rotation != 0) return false;
    SDL_Renderer* r = Sdl();
    if (!q.texture) {
        // A plain colour is a blended fill, not a white pixel stretched over the rectangle.
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
        SDL_SetRenderDrawColor(r, byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a));
        const SDL_FRect rect{box.offsetX + q.dest.x * box.scale, box.offsetY + q.dest.y * box.scale,
                             q.dest.w * box.scale, q.dest.h * box.scale};
        SDL_RenderFillRectF(r, &rect);
        ++_stats.drawCalls;
        ++_stats.quads;
        return true;
    }
    if (q.texture->Missing() || !q.texture->GetRaster()) return false;
    const float sw = q.source.w > 0 ? std::round(q.source.w) : static_cast<float>(q.texture->PixelWidth());
    const float sh = q.source.h > 0 ? std::round(q.source.h) : static_cast<float>(q.texture->PixelHeight());
    const float dw = q.dest.w * box.scale, dh = q.dest.h * box.scale;
    if (std::fabs(dw - sw) < 1.5f && std::fabs(dh - sh) < 1.5f && (dw != sw || dh != sh)) {
        // A quarter pixel over, so that the whole pixels SDL takes are the raster's.
        q.dest.w = (sw + 0.25f) / box.scale;
        q.dest.h = (sh + 0.25f) / box.scale;
    }
    return false;
}

std::shared_ptr<Texture> SdlWindowRenderer::RenderText(std::string_view utf8, const TextStyle& style) {
    std::shared_ptr<Texture> text = SdlRenderer::RenderText(utf8, style);
    if (!text) return nullptr;
    Texture* raw = text.get();
    return std::shared_ptr<Texture>(raw, [held = std::move(text), frame = _frame](Texture*) mutable {
        if (frame->recording)
            frame->released.push_back(std::move(held));
        else
            held.reset();
    });
}

} // namespace Aeon
