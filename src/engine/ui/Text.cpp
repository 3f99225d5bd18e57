/*
 * Renders the string into a texture at the target's resolution and draws it aligned in the
 * rectangle, over an optional shadow and outline. DrawGraphic keeps the textures between frames
 * and renders again when the inputs it compares have changed. StyleFor turns canvas sizes into
 * target pixels for both measuring and rendering, and FitSize uses it to search for a best-fit
 * size. Colour and position are applied while drawing, so fading or moving the text needs no new
 * texture.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"

namespace Aeon {

void Text::Fields(FieldBinder& f) {
    f("_text", _text);
    GraphicFields(f);
    f("_fontSize", _fontSize);
    f("_bold", _bold);
    f("_alignment", _alignment);
    f("_wrap", _wrap);
    f("_bestFit", _bestFit);
    f("_minFontSize", _minFontSize);
    f("_maxFontSize", _maxFontSize);
    f("_outline", _outline);
    f("_outlineColor", _outlineColor);
    f("_outlineWidth", _outlineWidth);
    f("_shadow", _shadow);
    f("_shadowColor", _shadowColor);
    f("_shadowOffset", _shadowOffset);
    SetFontSize(_fontSize);
    // The value is split into row (value / 3) and column (value % 3), so 5 is middle right.
    // Anything outside 0..8 has no such cell.
    if (static_cast<int>(_alignment) < 0 || static_cast<int>(_alignment) > 8) {
        Log::Warning(f.Context() + ": unknown text alignment " + std::to_string(static_cast<int>(_alignment)) +
                     "; aligned upper left (0 upper left .. 8 lower right)");
        _alignment = Anchor::UpperLeft;
    }
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    _bestFit = on;
    // The minimum is settled first because the maximum is raised to it: 20 and 10 become 20 and
    // 20, which leaves FitSize one size to try.
    _minFontSize = std::max(1, minSize);
    _maxFontSize = std::max(_minFontSize, maxSize);
}

void Text::SetOutline(bool on, Color color, float width) {
    _outline = on;
    _outlineColor = color;
    _outlineWidth = width;
}

void Text::SetShadow(bool on, Color color, Vec2 offset) {
    _shadow = on;
    _shadowColor = color;
    _shadowOffset = offset;
}

TextStyle Text::StyleFor(int size, float pixelScale, const RectF& rect, int outline) const {
    TextStyle s;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelScale)));
    s.bold = _bold;
    s.outline = outline;
    // Rounded down so that lines do not pass the rectangle's edge; 0 means no wrapping. At scale
    // 1.5, a 200 wide rectangle wraps at 300 pixels.
    s.wrapWidth = _wrap ? std::max(1, static_cast<int>(std::floor(rect.w * pixelScale))) : 0;
    const int column = static_cast<int>(_alignment) % 3;
    s.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    return s;
}

std::string_view Text::LongestWord() const {
    std::string_view text = _text, longest;
    size_t start = 0;
    // Runs one step past the last character so that the final word is closed too. Length is
    // counted in bytes: "go home now" gives "home". The result points into _text and holds only
    // while that is unchanged.
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != ' ' && text[at] != '\n' && text[at] != '\t') continue;
        if (at - start > longest.size()) longest = text.substr(start, at - start);
        start = at + 1;
    }
    return longest;
}

int Text::FitSize(Renderer& renderer, float pixelScale, const RectF& rect) {
    // The largest size from min to max whose text fits the rectangle. Wrapped text must also fit its longest word
    // on one line: the line breaker cuts a word that is too wide in the middle, which would read as two words.
    int lo = _minFontSize, hi = _maxFontSize, best = _minFontSize;
    // Half a pixel of slack, so that a fractional rectangle does not reject text that fits after
    // rounding.
    const float w = rect.w * pixelScale + 0.5f, h = rect.h * pixelScale + 0.5f;
    const std::string_view word = _wrap ? LongestWord() : std::string_view();
    // Binary search, relying on text growing with its size. From 10 to 40 it tries 25, then 33 if
    // that fits or 17 if not. When nothing fits, the minimum is returned and the text overflows.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const TextStyle style = StyleFor(mid, pixelScale, rect, 0);
        const Vec2 m = renderer.MeasureText(_text, style);
        TextStyle oneLine = style;
        oneLine.wrapWidth = 0;
        const bool wordFits = word.empty() || renderer.MeasureText(word, oneLine).x <= w;
        if (m.x <= w && m.y <= h && wordFits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void Text::DrawGraphic(Renderer& renderer, const UiFrame& frame, float groupAlpha) {
    const Color color = DrawColor(groupAlpha);
    if (_text.empty() || color.a <= 0) return;
    const RectF rect = frame.rect;
    // Rasterized at the canvas's scale on the target, not at the element's own (tweened) scale.
    const float pixelScale = std::max(0.01f, frame.rootScale * renderer.RasterScale());
    const int outlinePx = _outline ? std::max(1, static_cast<int>(std::lround(_outlineWidth * pixelScale))) : 0;

    // Height matters to best fit alone; without it, a width change that affects wrapping already
    // shows in the style.
    const bool rectChanged = _bestFit && (rect.w != _renderedRect.x || rect.h != _renderedRect.y);
    // The style is compared at the size last drawn, which avoids running FitSize each frame just
    // to find that nothing changed. A new canvas scale shows up through the style's pixel size.
    if (_rendererId != renderer.Id() || _text != _renderedText || rectChanged || _renderedOutline != _outline ||
        StyleFor(_bestFit ? _drawnSize : _fontSize, pixelScale, rect, 0) != _renderedStyle) {
        _drawnSize = _bestFit ? FitSize(renderer, pixelScale, rect) : _fontSize;
        _renderedStyle = StyleFor(_drawnSize, pixelScale, rect, 0);
        // These are stored whatever RenderText returns, so a text that yields no texture is not
        // tried again until an input changes.
        _renderedText = _text;
        _renderedRect = {rect.w, rect.h};
        _renderedOutline = _outline;
        _rendererId = renderer.Id();
        _texture = renderer.RenderText(_text, _renderedStyle);
        TextStyle outlined = _renderedStyle;
        outlined.outline = outlinePx;
        _outlineTexture = _outline ? renderer.RenderText(_text, outlined) : nullptr;
    }
    if (!_texture) return;

    // Back to canvas pixels: a texture 300 pixels wide at scale 1.5 covers 200.
    const float w = static_cast<float>(_texture->PixelWidth()) / pixelScale;
    const float h = static_cast<float>(_texture->PixelHeight()) / pixelScale;
    const int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    // Y grows upwards, so the top row starts from YMax. Centred text larger than the rectangle
    // spills equally over both sides.
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - w) * 0.5f : rect.XMax() - w;
    const float y = row == 0 ? rect.YMax() - h : row == 1 ? rect.y + (rect.h - h) * 0.5f : rect.y;
    const RectF local{x, y, w, h};

    // Painted back to front. Shadow and outline take the text's final alpha, so they fade along
    // with it.
    if (_shadow) {
        const RectF shadow{x + _shadowOffset.x, y + _shadowOffset.y, w, h};
        DrawMapped(renderer, _texture.get(), {}, shadow, frame.toScreen, WithAlpha(_shadowColor, color.a));
    }
    if (_outlineTexture) {
        const float ow = static_cast<float>(_outlineTexture->PixelWidth()) / pixelScale;
        const float oh = static_cast<float>(_outlineTexture->PixelHeight()) / pixelScale;
        // The outlined texture has its own size, so it is centred on the plain one: 208 against
        // 200 wide starts 4 further left.
        const RectF around{x - (ow - w) * 0.5f, y - (oh - h) * 0.5f, ow, oh};
        DrawMapped(renderer, _outlineTexture.get(), {}, around, frame.toScreen, WithAlpha(_outlineColor, color.a));
    }
    DrawMapped(renderer, _texture.get(), {}, local, frame.toScreen, color);
}

} // namespace Aeon
