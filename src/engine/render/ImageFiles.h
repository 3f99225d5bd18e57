#pragma once
#include <filesystem>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace Aeon::ImageFiles {

bool IsVector(const std::filesystem::path& file);
// The image's own size without decoding it (SVG width/height or viewBox, PNG header); other formats are decoded.
// False when the file cannot be read or makes no sense.
bool ReadSize(const std::filesystem::path& file, Vec2& size);
// Decodes the file into a new surface (the caller frees it): SVGs rasterized at `scale` times their own size,
// bitmaps as they are. Null with SDL's error when it fails.
SDL_Surface* Load(const std::filesystem::path& file, Vec2 nativeSize, float scale);

// Where rasterized SVGs are kept between runs (empty: nowhere, the default). Each raster is stored under its file,
// that file's size and modification time, and the size it was drawn at, so an edited picture is drawn again and the
// rest are read back instead of rasterized: most of a window's start-up.
void SetRasterCache(const std::filesystem::path& folder);

} // namespace Aeon::ImageFiles
