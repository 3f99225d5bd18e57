/*
 * Fills a tutorial bubble with a message and an optional button, and keeps its original size so
 * that one bubble can be reused for several messages.
 */
#include "game/ui/UIHelperBubble.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

using Configs::HelperTypeEnum;

void UIHelperBubble::OnEnable() {
    auto* rect = dynamic_cast<Aeon::RectTransform*>(&GetTransform());
    // A zero size marks the default as not yet recorded. Later enables leave it alone, so a size
    // changed in between never becomes the default.
    if (rect && _defaultSizeDelta == Aeon::Vec2{0, 0}) _defaultSizeDelta = rect->SizeDelta();
    if (_openFx) _openFx->StartFx();
}

void UIHelperBubble::BindBubble(const std::string& messageKey, HelperTypeEnum helperType) {
    auto* rect = dynamic_cast<Aeon::RectTransform*>(&GetTransform());
    // Returns to the recorded size before the new text goes in. If the bubble was never enabled
    // there is nothing recorded, and the current size stays.
    if (rect && !(_defaultSizeDelta == Aeon::Vec2{0, 0})) rect->SetSizeDelta(_defaultSizeDelta);
    const auto& table = Managers::MLocalize::Table();
    if (_messageText1) {
        _messageText1->SetText(table.Get(messageKey));
        _messageText1->GameObject().SetActive(true);
    }
    if (!_helperButton) return;
    _helperButton->GameObject().SetActive(true);
    const bool withButton =
        helperType == HelperTypeEnum::WithButtonOk || helperType == HelperTypeEnum::WithButtonThanks;
    if (!withButton) {
        _helperButton->GameObject().SetActive(false);
        return;
    }
    if (_buttonText)
        _buttonText->SetText(table.Get(helperType == HelperTypeEnum::WithButtonOk ? "KEY_OK" : "KEY_THANKS"));
}

} // namespace Tessel::Aeonfold::UI
