#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/ui/Button.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIDev.h"

namespace Tessel::Aeonfold::UI {

// The developer window, behind the main screen's developer button (shown only to developers and testers): resets
// the saved game, grants resources without experience, raises the player level and switches the display language.
class UIDev : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;
    void OnShowEnd() override;

    // 10^11 and 10^27 as single-precision values, as the grants have always been given.
    static constexpr double HundredBillions = static_cast<double>(1e11f);
    static constexpr double TenQa = static_cast<double>(1e27f);

private:
    Aeon::Async::Task ResetGame();
    void SetLanguage(const char* language);

    Aeon::Button* _backButton = nullptr;
    Aeon::Button* _resetGameButton = nullptr;
    Aeon::Button* _addResourcesButton = nullptr;
    Aeon::Button* _add100BillionsButton = nullptr;
    Aeon::Button* _addTenQaButton = nullptr;
    Aeon::Button* _increaseLevelButton = nullptr;
    Aeon::Button* _increaseLevel10Button = nullptr;
    Aeon::Button* _ruLanguageButton = nullptr;
    Aeon::Button* _enLanguageButton = nullptr;
    Aeon::Button* _frLanguageButton = nullptr;

    std::shared_ptr<CUIDev> _contract;
    std::shared_ptr<CUserData> _userData;
    Aeon::Async::Task _reset;
};

} // namespace Tessel::Aeonfold::UI
