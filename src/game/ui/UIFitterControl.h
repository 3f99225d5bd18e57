#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"

namespace Aeon {
class RectTransform;
}

namespace Tessel::Aeonfold::UI {

// Lets a text box grow with its text up to `_maxWidth` and wrap from there: once the box reaches the maximum, the
// fitter on the same object stops sizing it and the box keeps that width; when the text later becomes shorter
// than it was at that moment, the fitter sizes it to the text again.
class UIFitterControl : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_maxWidth", _maxWidth);
        f("_targetText", _targetText);
    }
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }

    void Adjust();
    bool Wrapping() const { return _checkString; }

private:
    float _maxWidth = 600;
    Aeon::Text* _targetText = nullptr;

    Aeon::ContentSizeFitter* _fitter = nullptr;
    Aeon::RectTransform* _textRectTrans = nullptr;
    int _stringLength = 0;
    bool _checkString = false;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::UI
