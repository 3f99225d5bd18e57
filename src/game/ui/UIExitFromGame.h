#pragma once
#include <memory>

#include "engine/core/FieldBinder.h"
#include "engine/ui/Button.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/ui/CUIExitFromGame.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold::UI {

// Asked when the player presses the back key on the main screen: yes leaves the game (the quit saves it), no goes
// back to where the player was.
class UIExitFromGame : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;
    void OnShowEnd() override;
    void OnHideBegin() override;

private:
    UIWindowPopupFx* _openFx = nullptr;
    Aeon::Button* _yesButton = nullptr;
    Aeon::Button* _noButton = nullptr;

    std::shared_ptr<CUIExitFromGame> _contract;
};

} // namespace Tessel::Aeonfold::UI
