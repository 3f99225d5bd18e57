/*
 * Draws sprites, posed skeletons, boxes and text into a surface in memory through SDL's software
 * renderer. Sprites are rasterized on first use and kept as textures by name, and both sprite and
 * skeleton drawing take them from there. If construction leaves no renderer, the drawing calls do
 * nothing and Save returns false. SDL may queue drawing commands, so StretchInto and Save present
 * the renderer before they read the surface's pixels.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Aeon::Tools {

namespace {
const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Canvas::Canvas(const std::string& resourcesDir, int width, int height, unsigned colour) : _resourcesDir(resourcesDir) {
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_surface) {
        return;
    }
    // Colours are 0xAARRGGBB, which is the layout of the surface's own format, so the value needs
    // no mapping.
    SDL_FillRect(_surface.get(), nullptr, colour);
    _renderer = SDL_CreateSoftwareRenderer(_surface.get());
    if (_renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    // Without the font the canvas still counts as usable; only Label then draws nothing.
    if (TTF_WasInit() || TTF_Init() == 0) {
        _font = TTF_OpenFont(kFontPath, 13);
    }
}

Canvas::~Canvas() {
    // Textures belong to the renderer and must go before it. The surface, a member, is released
    // after this body and so outlives the renderer that draws into it.
    for (auto& [name, texture] : _textures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    if (_font != nullptr) {
        TTF_CloseFont(_font);
    }
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
}

SDL_Texture* Canvas::Texture(const std::string& sprite) {
    auto it = _textures.find(sprite);
    if (it != _textures.end()) {
        return it->second;
    }
    std::string error;
    SurfacePtr surface = SvgCheck::Load(_resourcesDir + "/" + sprite, error);
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_Log("cannot draw %s: %s", sprite.c_str(), error.c_str());
    }
    // A failed load is stored as null too, so it is logged once and not tried again on each draw.
    _textures[sprite] = texture;
    return texture;
}

void Canvas::Sprite(const std::string& sprite, float x, float y, float scale, float alpha) {
    if (_renderer == nullptr) {
        return;
    }
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    SurfacePtr thumb;
    if (scale < 0.99f) {
        // Downscaled views are rasterized at their final size; nearest-pixel shrinking would alias badly.
        int tw = 0;
        int th = 0;
        // The full-size texture is fetched only for its dimensions: 200 by 100 at scale 0.25 asks
        // for a raster of 50 by 25.
        SDL_Texture* full = Texture(sprite);
        if (full == nullptr) {
            return;
        }
        SDL_QueryTexture(full, nullptr, nullptr, &tw, &th);
        thumb = SvgCheck::LoadSized(_resourcesDir + "/" + sprite, static_cast<int>(tw * scale),
                                    static_cast<int>(th * scale));
        if (!thumb) {
            return;
        }
        texture = SDL_CreateTextureFromSurface(_renderer, thumb.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        w = thumb->w;
        h = thumb->h;
    } else {
        texture = Texture(sprite);
        if (texture == nullptr) {
            return;
        }
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // From 0.99 up the cached texture is stretched instead: a width of 33 at scale 1.5 is 49.5
        // and rounds to 50.
        w = static_cast<int>(std::lround(w * scale));
        h = static_cast<int>(std::lround(h * scale));
    }
    // The alpha setting stays with the texture, and a cached one is shared by later draws, so it
    // is put back to 255 after the copy. alpha is expected in 0..1.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(255.0f * alpha)));
    SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), w, h};
    SDL_RenderCopy(_renderer, texture, nullptr, &dst);
    SDL_SetTextureAlphaMod(texture, 255);
    // Only the texture made for the thumbnail is owned here; a full-size one stays in _textures
    // until the destructor.
    if (thumb) {
        SDL_DestroyTexture(texture);
    }
}

void Canvas::Skeleton(const SkeletonAsset& asset, const std::string& skin, const std::string& animation, float time,
                      float x, float y, float scale, bool flipX) {
    if (_renderer == nullptr) {
        return;
    }
    auto anim = asset.animations.find(animation);
    // An unknown animation name is passed to Pose as null.
    const SkeletonAnimation* a = anim == asset.animations.end() ? nullptr : &anim->second;
    for (const PosedPart& p : asset.Pose(skin, a, time)) {
        SDL_Texture* texture = Texture(p.part->sprite);
        if (texture == nullptr) {
            continue;
        }
        // A part that is already mirrored and a flipped skeleton cancel out. The size below uses
        // magnitudes, because the mirroring itself is done with the flip flags.
        const float sx = p.scaleX * scale * (flipX ? -1.0f : 1.0f);
        const float sy = p.scaleY * scale;
        const float w = p.part->width * std::fabs(sx);
        const float h = p.part->height * std::fabs(sy);
        // The pivot lands on the posed position; the sprite turns and mirrors about it.
        float pivotX = p.part->pivotX;
        float pivotY = p.part->pivotY;
        // Mirroring moves the pivot to the other side of the image: 0.25 becomes 0.75.
        if (sx < 0.0f) {
            pivotX = 1.0f - pivotX;
        }
        if (sy < 0.0f) {
            pivotY = 1.0f - pivotY;
        }
        const float screenX = x + (flipX ? -p.x : p.x) * scale;
        const float screenY = y - p.y * scale;
        // pivotY counts from the bottom while SDL counts from the top, hence 1 - pivotY. For a 40
        // by 20 part with pivot (0.5, 0.25) at screen (100, 200), dst starts at (80, 185) and
        // centre is (20, 15), which is (100, 200) again.
        SDL_FRect dst{screenX - pivotX * w, screenY - (1.0f - pivotY) * h, w, h};
        SDL_FPoint centre{pivotX * w, (1.0f - pivotY) * h};
        int flip = SDL_FLIP_NONE;
        if (sx < 0.0f) {
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (sy < 0.0f) {
            flip |= SDL_FLIP_VERTICAL;
        }
        // Counter-clockwise in the y-up world is anticlockwise on screen too; SDL turns clockwise.
        const float angle = flipX ? p.rotation : -p.rotation;
        // Without the clamp an alpha of 1.1 would give 281, which wraps to 25 in a Uint8 and
        // nearly hides the part.
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(255.0f * std::clamp(p.alpha, 0.0f, 1.0f))));
        SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

void Canvas::Fill(int x, int y, int w, int h, unsigned colour) {
    if (_renderer == nullptr) {
        return;
    }
    // 0x80ff0000 splits into red 255, green 0, blue 0 and alpha 128, which is blended over what is
    // there.
    SDL_SetRenderDrawColor(_renderer, (colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff, colour >> 24);
    SDL_Rect r{x, y, w, h};
    SDL_RenderFillRect(_renderer, &r);
}

void Canvas::Label(const std::string& text, int x, int y, unsigned colour) {
    if (_renderer == nullptr || _font == nullptr || text.empty()) {
        return;
    }
    // The alpha byte of the colour is ignored: text is drawn opaque.
    SDL_Color c{static_cast<Uint8>((colour >> 16) & 0xff), static_cast<Uint8>((colour >> 8) & 0xff),
                static_cast<Uint8>(colour & 0xff), 255};
    SurfacePtr surface(TTF_RenderUTF8_Blended(_font, text.c_str(), c));
    if (!surface) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
    SDL_Rect dst{x, y, surface->w, surface->h};
    SDL_RenderCopy(_renderer, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
}

void Canvas::StretchInto(Canvas& target, int x, int y, int w, int h) {
    if (_renderer == nullptr || target._renderer == nullptr) {
        return;
    }
    // Both canvases are flushed first: this one so that its pixels are complete, the target so
    // that its earlier drawing does not land on top of the copy later.
    SDL_RenderPresent(_renderer);
    SDL_RenderPresent(target._renderer);
    SDL_Rect dst{x, y, w, h};
    // Works directly on the surfaces, which must share a format, as the constructor ensures.
    // Pixels are replaced, not blended.
    SDL_SoftStretchLinear(_surface.get(), nullptr, target._surface.get(), &dst);
}

bool Canvas::Save(const std::string& path) const {
    if (_renderer == nullptr) {
        return false;
    }
    SDL_RenderPresent(_renderer);
    return IMG_SavePNG(_surface.get(), path.c_str()) == 0;
}

} // namespace Aeon::Tools
