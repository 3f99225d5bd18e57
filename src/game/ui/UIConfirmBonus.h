#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/managers/CBird.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIConfirmBonus.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold::UI {

// The bonus confirmation window: asks whether to take the ruler (variant 0) or the bird (variant 1). Accepting
// starts the bonus; declining ends its offer. Closing the window without an answer (the back key) declines too,
// so that an offer always ends and the bonus queue never waits for an answer that cannot come.
class UIConfirmBonus : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;
    void OnZoneLoaded() override;
    void OnShowEnd() override;
    void OnHideEnd() override;

    void Open(int windowVariant);
    void OnAcceptButtonClick();
    void OnNoButtonClick();
    int WindowVariant() const { return _windowVariant; }
    Aeon::Button* AcceptButton() const { return _acceptButton; }
    Aeon::Button* NoButton() const { return _noButton; }

private:
    Aeon::Async::Task SetUp();
    // Ends the offer of the variant shown.
    void Decline();
    void GoBack();

    UIWindowPopupFx* _openFx = nullptr;
    Aeon::Text* _titleText = nullptr;
    Aeon::Button* _acceptButton = nullptr;
    Aeon::Button* _noButton = nullptr;
    Aeon::SceneObject* _magicBirdGo = nullptr;
    Aeon::SceneObject* _rulerGo = nullptr;
    Aeon::Image* _rulerImage = nullptr;
    Aeon::Image* _upgradeBackImage = nullptr;
    Aeon::Image* _upgradeBorderImage = nullptr;
    Aeon::Color _backColor = Aeon::Color::White();
    Aeon::Color _borderColor = Aeon::Color::White();
    int _windowVariant = 0;
    // The player answered with a button since the window opened.
    bool _answered = false;

    std::shared_ptr<CUIConfirmBonus> _contract;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<CRuler> _ruler;
    std::shared_ptr<CBird> _bird;
};

} // namespace Tessel::Aeonfold::UI
