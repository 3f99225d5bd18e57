#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "game/managers/CBonuses.h"
#include "game/ui/CUIOfflineBonus.h"
#include "game/ui/UIRewardWindow.h"

namespace Tessel::Aeonfold::UI {

// The offline earnings window: the amount counts up from 0 over a second, and is paid plain or doubled, without
// experience. A claim also offers the booster; closing the window, however, starts the bonus queue.
class UIOfflineBonus : public UIRewardWindow {
public:
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;
    void OnZoneLoaded() override;
    void OnHideBegin() override;

    void Open(float bonus);
    void TakeBonus(bool rewarded);
    float GeneratedBonus() const { return _generatedBonus; }

protected:
    void Claim(bool rewarded) override { TakeBonus(rewarded); }
    void Payout() override;
    Sounds OpeningSound() const override { return Sounds::WindowOpening; }
    void ShowAmount() override;

private:
    Aeon::Async::Task SetUp();
    void CountUp();

    std::shared_ptr<CUIOfflineBonus> _contract;
    std::shared_ptr<CBonuses> _bonuses;
    float _generatedBonus = 0;
    // The amount shown has not been paid yet: each amount is paid once, however the window is closed or reopened.
    bool _unpaid = false;
    double _countStart = 0;
    static constexpr double CountUpSeconds = 1.0;
};

} // namespace Tessel::Aeonfold::UI
