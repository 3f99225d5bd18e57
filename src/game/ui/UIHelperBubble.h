#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/configs/TutorialSettings.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold::UI {

// One speech bubble of the tutorial's helper, made for one placement around the helper. It shows a localized
// message and, for helpers with a button, the button (captioned "OK" or "Thanks!").
class UIHelperBubble : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_bubbleType", _bubbleType);
        f("_messageText1", _messageText1);
        f("_helperButton", _helperButton);
        f("_buttonText", _buttonText);
        f("_openFx", _openFx);
    }
    void OnEnable() override;

    void BindBubble(const std::string& messageKey, Configs::HelperTypeEnum helperType);

    Configs::HelperBubbleEnum BubbleType() const { return _bubbleType; }
    Aeon::Button* HelperButton() const { return _helperButton; }
    Aeon::Text* MessageText() const { return _messageText1; }

private:
    Configs::HelperBubbleEnum _bubbleType = Configs::HelperBubbleEnum::TopRight;
    Aeon::Text* _messageText1 = nullptr;
    Aeon::Button* _helperButton = nullptr;
    Aeon::Text* _buttonText = nullptr;
    UIWindowPopupFx* _openFx = nullptr;
    Aeon::Vec2 _defaultSizeDelta{0, 0};
};

} // namespace Tessel::Aeonfold::UI
