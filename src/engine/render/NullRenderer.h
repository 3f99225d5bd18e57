#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace Aeon {

// Draws nothing: headless runs and tests. It still reads every image's size (so sprites have their bounds and
// missing files are reported) and counts the draw calls; on request it records them, in order, for tests.
class NullRenderer : public Renderer {
public:
    struct DrawRecord {
        std::string texture; // the image's path; "" for solid colour and text
        RectF dest;          // target canvas pixels (top-left origin)
        Color color;
        float rotation = 0;
        bool flipX = false, flipY = false;
        bool triangles = false;
    };

    explicit NullRenderer(std::filesystem::path resourcesDir);

    void BeginFrame(Color clear) override;
    void EndFrame() override {}
    void DrawQuad(const Quad& quad) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
    void EnsureRaster(Texture& texture, float scale) override;
    std::shared_ptr<Texture> RenderText(std::string_view utf8, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    void SetRecording(bool recording) { _recording = recording; }
    const std::vector<DrawRecord>& Records() const { return _records; }
    Color LastClearColor() const { return _clear; }
    int FramesBegun() const { return _frames; }

private:
    bool _recording = false;
    std::vector<DrawRecord> _records;
    Color _clear{};
    int _frames = 0;
};

} // namespace Aeon
