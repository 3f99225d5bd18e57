#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "game/ui/CUILevelBonus.h"
#include "game/ui/UIRewardWindow.h"

namespace Tessel::Aeonfold::UI {

// The level bonus window: the next player level and its bonus, plain or doubled.
class UILevelBonus : public UIRewardWindow {
public:
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;
    void OnZoneLoaded() override;
    void OnHideBegin() override;

    // Raises the level with the plain bonus, or with the doubled one.
    void IncreaseLevel(bool rewarded) { ChooseAndGoBack(rewarded); }

protected:
    void Claim(bool rewarded) override { IncreaseLevel(rewarded); }
    void Payout() override;
    Sounds OpeningSound() const override { return Sounds::WindowCelebrationOpening; }
    void ShowAmount() override;
    void OnShown() override;

private:
    Aeon::Async::Task SetUp();

    std::shared_ptr<CUILevelBonus> _contract;
};

} // namespace Tessel::Aeonfold::UI
