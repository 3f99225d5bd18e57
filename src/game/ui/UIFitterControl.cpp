#include "game/ui/UIFitterControl.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeStreams.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Aeonfold::UI {

namespace {
// Characters, not bytes: a Cyrillic letter is one character of the text.
int CharacterCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
} // namespace

void UIFitterControl::OnEnable() {
    _fitter = GameObject().GetComponent<Aeon::ContentSizeFitter>();
    _textRectTrans = _targetText ? _targetText->GetRectTransform() : nullptr;
    if (!_targetText) return;
    // The text is looked at every frame; a change of its content adjusts the box.
    auto last = std::make_shared<std::string>(_targetText->GetText());
    _lifetimeDisposables.Add(Aeon::Rx::EveryUpdate().Subscribe([this, last](const Aeon::Rx::Unit&) {
        if (!_targetText || _targetText->GetText() == *last) return;
        *last = _targetText->GetText();
        Adjust();
    }));
}

void UIFitterControl::Adjust() {
    if (!_textRectTrans || !_targetText) return;
    // The width the fitter would give the text now.
    if (_fitter && !_checkString) _fitter->Refit();
    const float width = _textRectTrans->SizeDelta().x;
    const int length = CharacterCount(_targetText->GetText());
    if (width >= _maxWidth && !_checkString) {
        if (_fitter) _fitter->SetHorizontalFit(Aeon::ContentSizeFitter::FitMode::Unconstrained);
        _textRectTrans->SetSizeDelta({_maxWidth, _textRectTrans->SizeDelta().y});
        _stringLength = length;
        _checkString = true;
    } else if (_checkString && length < _stringLength) {
        if (_fitter) {
            _fitter->SetHorizontalFit(Aeon::ContentSizeFitter::FitMode::PreferredSize);
            _fitter->Refit();
        }
        _checkString = false;
    }
}

} // namespace Tessel::Aeonfold::UI
