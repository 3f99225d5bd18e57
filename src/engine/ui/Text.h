#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace Aeon {

// A text in its rectangle: UTF-8 (Latin, Cyrillic), DejaVu Sans or Sans Bold at a size in canvas pixels, aligned
// in nine ways, wrapped at the rectangle's width when asked, optionally shrunk to fit (best fit), with an optional
// outline and shadow. The rasterized text is kept until the text, its size or its wrapping width changes; colour
// changes only tint it.
class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() { _raycastTarget = false; }
    void Fields(FieldBinder& f) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    Anchor Alignment() const { return _alignment; }
    void SetAlignment(Anchor a) { _alignment = a; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    void SetBestFit(bool on, int minSize, int maxSize);
    void SetOutline(bool on, Color color = {0, 0, 0, 1}, float width = 2);
    void SetShadow(bool on, Color color = {0, 0, 0, 0.5f}, Vec2 offset = {2, -2});

    // The font size the last drawing used (best fit may have shrunk it).
    int DrawnFontSize() const { return _drawnSize; }
    // The rasterized text of the last drawing (null before, or on a backend that draws no text).
    const Texture* DrawnTexture() const { return _texture.get(); }

    void DrawGraphic(Renderer& renderer, const UiFrame& frame, float groupAlpha) override;

private:
    int FitSize(Renderer& renderer, float pixelScale, const RectF& rect);
    std::string_view LongestWord() const;
    TextStyle StyleFor(int size, float pixelScale, const RectF& rect, int outline) const;

    std::string _text;
    int _fontSize = 28;
    bool _bold = false;
    Anchor _alignment = Anchor::UpperLeft;
    bool _wrap = true;
    bool _bestFit = false;
    int _minFontSize = 10;
    int _maxFontSize = 40;
    bool _outline = false;
    Color _outlineColor{0, 0, 0, 1};
    float _outlineWidth = 2;
    bool _shadow = false;
    Color _shadowColor{0, 0, 0, 0.5f};
    Vec2 _shadowOffset{2, -2};

    // What the cached raster was made from.
    uint64_t _rendererId = 0;
    std::string _renderedText;
    TextStyle _renderedStyle;
    bool _renderedOutline = false;
    Vec2 _renderedRect{-1, -1};
    int _drawnSize = 0;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<Texture> _outlineTexture;
};

} // namespace Aeon
