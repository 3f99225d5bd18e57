/*
 * Measures the text beside it and writes the width into the rectangle, leaving the height as it
 * was. Update calls Refit every frame and Refit asks PreferredWidth, which keeps its last result
 * with the text, size and boldness it belongs to, so an unchanged text costs a few comparisons.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Aeon {

// Bound through an int so that an unknown number is caught before the cast: 1 is reported and
// becomes 2.
void ContentSizeFitter::Fields(FieldBinder& f) {
    int fit = static_cast<int>(_horizontalFit);
    f("_horizontalFit", fit);
    f("_padding", _padding);
    if (fit != 0 && fit != 2) {
        Log::Warning(f.Context() + ": unknown horizontal fit " + std::to_string(fit) +
                     "; preferred size (0 unconstrained, 2 preferred size)");
        fit = 2;
    }
    _horizontalFit = static_cast<FitMode>(fit);
}

void ContentSizeFitter::Update() {
    if (_horizontalFit == FitMode::PreferredSize) Refit();
}

float ContentSizeFitter::PreferredWidth() {
    if (!_text) _text = GameObject().GetComponent<Text>();
    if (!_text) return 0;
    if (_text->GetText() == _measuredText && _text->FontSize() == _measuredSize && _text->Bold() == _measuredBold)
        return _measuredWidth;
    _measuredText = _text->GetText();
    _measuredSize = _text->FontSize();
    _measuredBold = _text->Bold();
    if (RenderSystem* render = RenderSystem::Active()) {
        Renderer& renderer = render->GetRenderer();
        // Measured at the raster's size and divided back to canvas pixels: size 20 at scale 1.5 is
        // measured at 30, and 150 raster pixels come back as 100. The lower limit keeps the
        // divisor above zero.
        const float scale = std::max(0.01f, renderer.RasterScale());
        TextStyle style;
        style.pixelSize = std::max(1, static_cast<int>(static_cast<float>(_measuredSize) * scale + 0.5f));
        style.bold = _measuredBold;
        _measuredWidth = renderer.MeasureText(_measuredText, style).x / scale;
    } else {
        // No renderer to ask (a test without one): the face's average advance is a little over half its size.
        int chars = 0;
        for (size_t at = 0; at < _measuredText.size(); ++chars)
            NextCodepoint(_measuredText, at);
        _measuredWidth = 0.55f * static_cast<float>(_measuredSize) * static_cast<float>(chars);
    }
    return _measuredWidth;
}

void ContentSizeFitter::Refit() {
    if (_horizontalFit != FitMode::PreferredSize) return;
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    // An element stretched between its anchors takes its width from its parent; only a fixed one is sized here.
    if (rect->AnchorMin().x != rect->AnchorMax().x) return;
    // With no text on the object, the width is the padding alone.
    const float width = PreferredWidth() + _padding;
    const Vec2 size = rect->SizeDelta();
    if (size.x != width) rect->SetSizeDelta({width, size.y});
}

} // namespace Aeon
