#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace Aeon {

// The part the window and the offscreen backends share: drawing through an SDL renderer onto the logical canvas,
// letterboxed into whatever output the SDL renderer has, with SDL2_image rasters and SDL2_ttf text.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    float RasterScale() const override { return _letterbox.scale; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawQuad(const Quad& quad) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
    void EnsureRaster(Texture& texture, float scale) override;
    std::shared_ptr<Texture> RenderText(std::string_view utf8, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    FontLibrary& Fonts() { return _fonts; }
    // The canvas's place in the output, as of the last BeginFrame.
    const Letterbox& OutputLetterbox() const { return _letterbox; }

    // The largest raster side; bigger drawings are scaled up from it.
    static constexpr int MaxRasterSide = 4096;

protected:
    SdlRenderer(std::filesystem::path resourcesDir, std::filesystem::path fontsDir);
    // Takes ownership of the SDL renderer the backend made.
    void Attach(SDL_Renderer* renderer);
    // Destroys the SDL renderer (and with it every raster) before the backend frees what it draws into.
    void Detach();
    SDL_Renderer* Sdl() const { return _renderer.get(); }
    virtual void Present() {}
    // Brings the letterbox up to date with the output's size (w x h, in its pixels).
    void FitOutput(int& w, int& h);
    // The raster of a decoded picture or text (the surface stays the caller's); null when it cannot be made. A
    // backend that draws pixels itself keeps them its own way.
    virtual std::unique_ptr<Texture::Raster> CreateRaster(SDL_Surface* surface);
    // The SDL texture that draws a raster CreateRaster made.
    virtual SDL_Texture* SdlTextureOf(Texture::Raster& raster);

private:
    // The SDL texture to draw for `texture`: the white pixel for solid colour, tinted magenta for a missing image
    // (`whole` then says the source rectangle no longer applies).
    SDL_Texture* RasterOf(const Texture* texture, Color& color, bool& whole);

    std::shared_ptr<SDL_Renderer> _renderer;
    std::unique_ptr<Texture> _white;
    Letterbox _letterbox;
    FontLibrary _fonts;
    std::vector<SDL_Vertex> _vertices;
    std::string _textBuffer;
};

} // namespace Aeon
