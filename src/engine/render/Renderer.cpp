#include "engine/render/Renderer.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/ImageFiles.h"

namespace Aeon {
namespace {
// Ids only ever grow, so a cache entry made for a renderer that is gone can never match a new one at the same address.
std::atomic<uint64_t> g_nextRendererId{1};

constexpr float PlaceholderSize = 64;
} // namespace

Renderer::Renderer(std::filesystem::path resourcesDir)
    : _id(g_nextRendererId.fetch_add(1)), _resourcesDir(std::move(resourcesDir)) {}

Renderer::~Renderer() = default;

std::shared_ptr<Texture> Renderer::GetTexture(const std::string& path) {
    if (auto it = _textures.find(path); it != _textures.end()) return it->second;
    const std::filesystem::path file = _resourcesDir / path;
    Vec2 size;
    std::shared_ptr<Texture> texture;
    if (path.empty() || !ImageFiles::ReadSize(file, size)) {
        Log::Warning("Image \"" + path + "\" cannot be read (" + file.string() +
                     "); drawing a magenta placeholder instead");
        texture = std::make_shared<Texture>(path, Vec2{PlaceholderSize, PlaceholderSize}, true);
    } else {
        texture = std::make_shared<Texture>(path, size, false);
        texture->SetVector(ImageFiles::IsVector(file));
    }
    _textures.emplace(path, texture);
    return texture;
}

float NextRasterScale(float current, float wanted) {
    if (current <= 0) return wanted;
    if (wanted <= current) return current;
    return wanted > current * 1.25f ? wanted : current * 1.25f;
}

} // namespace Aeon
