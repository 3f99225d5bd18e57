#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace Aeon {

// A component's handle on its image: fetched from the renderer once and kept, so that a steady frame looks nothing
// up. Fetched again when another renderer draws or when the image path changes (Reset).
struct TextureSlot {
    std::shared_ptr<Texture> texture;
    uint64_t rendererId = 0;

    // Null when `path` is empty.
    Texture* Get(Renderer& renderer, const std::string& path) {
        if (rendererId != renderer.Id()) {
            texture = path.empty() ? nullptr : renderer.GetTexture(path);
            rendererId = renderer.Id();
        }
        return texture.get();
    }
    void Reset() {
        texture.reset();
        rendererId = 0;
    }
};

} // namespace Aeon
