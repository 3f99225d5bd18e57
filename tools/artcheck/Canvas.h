#pragma once

#include <map>
#include <string>

#include "SkeletonAsset.h"
#include "SvgCheck.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Aeon::Tools {

// An offscreen picture drawn with SDL's software renderer: sprites at reference-pixel size, skeletons posed
// with the same rules as the game, optional labels. Used only to compose review sheets.
class Canvas {
public:
    Canvas(const std::string& resourcesDir, int width, int height, unsigned colour);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ok() const { return _renderer != nullptr; }

    // Draws a sprite (path relative to the resources folder) with its top-left corner at (x, y), scaled.
    void Sprite(const std::string& sprite, float x, float y, float scale = 1.0f, float alpha = 1.0f);

    // Draws a skeleton with its origin at screen point (x, y); y of the skeleton points up on screen.
    void Skeleton(const SkeletonAsset& asset, const std::string& skin, const std::string& animation, float time,
                  float x, float y, float scale = 1.0f, bool flipX = false);

    void Fill(int x, int y, int w, int h, unsigned colour);
    void Label(const std::string& text, int x, int y, unsigned colour = 0xff303030);
    bool Save(const std::string& path) const;

    // Copies this picture into `target`, shrunk or stretched smoothly to the rectangle (x, y, w, h).
    void StretchInto(Canvas& target, int x, int y, int w, int h);

private:
    SDL_Texture* Texture(const std::string& sprite);

    std::string _resourcesDir;
    SurfacePtr _surface;
    SDL_Renderer* _renderer = nullptr;
    TTF_Font* _font = nullptr;
    std::map<std::string, SDL_Texture*> _textures;
};

} // namespace Aeon::Tools
