#pragma once
#include <filesystem>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace Aeon {
class RasterCache;
}

namespace Aeon::ImageFiles {

bool IsVector(const std::filesystem::path& file);
// The image's own size without decoding it (SVG width/height or viewBox, PNG header); other formats are decoded.
// False when the file cannot be read or makes no sense.
bool ReadSize(const std::filesystem::path& file, Vec2& size);
// Decodes the file into a new surface (the caller frees it): SVGs rasterized at `scale` times their own size,
// bitmaps as they are. Null with SDL's error when it fails.
SDL_Surface* Load(const std::filesystem::path& file, Vec2 nativeSize, float scale);

// Where rasterized SVGs are kept between runs (empty: nowhere, the default): see RasterCache. The rasters of
// unchanged pictures are read back instead of drawn, most of a window's start-up. Setting another folder (or none)
// first finishes the writes of the current one.
void SetRasterCache(const std::filesystem::path& folder);
// The cache in use, or null.
RasterCache* KeptRasters();
// The cache's first-picture prefetch (see RasterCache), when there is a cache.
void PrefetchFirstPicture();
void FirstPictureShown();

} // namespace Aeon::ImageFiles
