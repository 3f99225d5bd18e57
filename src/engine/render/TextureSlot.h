#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A skeleton's pictures by sprite name, each fetched once and kept for the next frames. A skeleton shows a handful
// of pictures, so a short list beats a map.
class SpriteTextures {
public:
    Texture* Get(Renderer& renderer, std::string_view sprite) {
        for (Slot& s : _slots) {
            if (s.sprite == sprite) return s.texture.Get(renderer, s.sprite);
        }
        _slots.push_back({std::string(sprite), {}});
        return _slots.back().texture.Get(renderer, _slots.back().sprite);
    }

private:
    struct Slot {
        std::string sprite;
        TextureSlot texture;
    };
    std::vector<Slot> _slots;
};

} // namespace Aeon
