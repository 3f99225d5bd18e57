#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace Aeon {

class Text;

// Sizes its screen element to the text on the same object: with the horizontal fit at PreferredSize the width
// becomes the width the text takes on one line (plus padding); Unconstrained leaves the width alone. The text is
// measured again only when it, its size or its boldness changes.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 2 };

    void Fields(FieldBinder& f) override;
    void Update() override;

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) { _horizontalFit = mode; }
    // Applies the fit at once rather than at the next frame.
    void Refit();
    // The text's width on one line in canvas pixels, as last measured.
    float PreferredWidth();

private:
    FitMode _horizontalFit = FitMode::PreferredSize;
    float _padding = 0;

    Text* _text = nullptr;
    std::string _measuredText;
    int _measuredSize = -1;
    bool _measuredBold = false;
    float _measuredWidth = 0;
};

} // namespace Aeon
