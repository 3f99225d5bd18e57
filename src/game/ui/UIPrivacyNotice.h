#pragma once
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/configs/LinksConfig.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIPrivacyNotice.h"
#include "game/ui/UIFitterControl.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold::UI {

// The privacy notice: shown once per installation, on the first start, as soon as the world is bound. While it is
// up the world stands still (time scale 0, from the end of the first element's pop until acceptance). Continuing
// accepts it: the world goes on, the flag is saved at once, the notice closes and the tutorial begins.
//
// The back key does not close it unaccepted, which would leave the world stopped with nothing on screen to start
// it again: it asks whether to leave the game instead, and the notice stays until it is accepted.
class UIPrivacyNotice : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;
    void OnShowEnd() override;
    void OnHideBegin() override;

    void InitPrivacyPolicy();
    void Accept();

private:
    Aeon::Async::Task SetUp();
    Aeon::Async::Task Show();
    void OnCloseRequested();

    UIFitterControl* _fitterControl = nullptr;
    Aeon::Text* _privacyNoticeText = nullptr;
    Aeon::Button* _continueButton = nullptr;
    Aeon::Button* _privacyPolicyButton = nullptr;
    UIWindowPopupFx* _openFx = nullptr;
    std::shared_ptr<CUserData> _userData;

    std::shared_ptr<CUIPrivacyNotice> _contract;
    std::optional<Configs::LinksConfig> _links;
};

} // namespace Tessel::Aeonfold::UI
