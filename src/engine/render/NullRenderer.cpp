/*
 * Stands in for a real backend by keeping count of draw calls instead of making pixels. BeginFrame
 * resets the counts, and the draw methods add to them and, while recording is on, append a record
 * for each accepted call. Textures get raster sizes without pixel data, and text gets an estimated
 * size but no texture.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/FontLibrary.h"

namespace Aeon {

NullRenderer::NullRenderer(std::filesystem::path resourcesDir) : Renderer(std::move(resourcesDir)) {}

void NullRenderer::BeginFrame(Color clear) {
    _stats = {};
    _clear = clear;
    ++_frames;
    // Cleared only while recording, so the last records stay readable after it is switched off.
    if (_recording) _records.clear();
}

void NullRenderer::DrawQuad(const Quad& q) {
    if (q.dest.w <= 0 || q.dest.h <= 0 || q.color.a <= 0) return;
    ++_stats.drawCalls;
    ++_stats.quads;
    if (_recording)
        _records.push_back(
            {q.texture ? q.texture->Path() : std::string(), q.dest, q.color, q.rotation, q.flipX, q.flipY, false});
}

void NullRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    if (count < 3) return;
    ++_stats.drawCalls;
    ++_stats.triangleBatches;
    if (_recording) {
        // A batch is recorded as the box around its vertices, with the first vertex's colour
        // standing for all.
        Vec2 lo = vertices[0].position, hi = lo;
        for (int i = 1; i < count; ++i) {
            const Vec2 p = vertices[i].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        _records.push_back({texture ? texture->Path() : std::string(), RectF::FromMinMax(lo, hi), vertices[0].color, 0,
                            false, false, true});
    }
}

void NullRenderer::EnsureRaster(Texture& texture, float scale) {
    if (texture.Missing()) return;
    const float next = texture.IsVector() ? NextRasterScale(texture.RasterScale(), scale) : 1.0f;
    // An unchanged scale leaves the texture alone, so repeated calls cost little.
    if (next == texture.RasterScale()) return;
    const Vec2 n = texture.NativeSize();
    texture.SetRaster(nullptr, static_cast<int>(n.x * next), static_cast<int>(n.y * next), next);
}

std::shared_ptr<Texture> NullRenderer::RenderText(std::string_view, const TextStyle&) {
    return nullptr;
}

Vec2 NullRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
    // A plausible size for layout decisions: DejaVu Sans averages a little over half its size per character.
    int chars = 0;
    // NextCodepoint moves on by at least one byte even on malformed text, so the loop ends.
    for (size_t at = 0; at < utf8.size(); ++chars)
        NextCodepoint(utf8, at);
    const float size = static_cast<float>(style.pixelSize);
    float w = 0.55f * size * static_cast<float>(chars);
    float lines = 1;
    if (style.wrapWidth > 0 && w > static_cast<float>(style.wrapWidth)) {
        // 20 characters at size 20 measure 220; wrapped at 100 that is ceil(2.2) = 3 lines, 70.2
        // high.
        lines = std::ceil(w / static_cast<float>(style.wrapWidth));
        w = static_cast<float>(style.wrapWidth);
    }
    return {w, 1.17f * size * lines};
}

} // namespace Aeon
