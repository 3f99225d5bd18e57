#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/ui/Image.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/ui/CUIStormReward.h"
#include "game/ui/UIRewardWindow.h"

namespace Tessel::Aeonfold::UI {

// The storm reward window: the ruler of the highest civilization pays half the level-up bonus of the current
// level for a cleared sky, or the whole of it with the doubled claim.
class UIStormReward : public UIRewardWindow {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;
    void OnZoneLoaded() override;
    void OnHideEnd() override;

    void OpenWithFx();
    void ClaimReward(bool rewarded);

protected:
    void Claim(bool rewarded) override { ClaimReward(rewarded); }
    void Payout() override;
    Sounds OpeningSound() const override { return Sounds::WindowCelebrationOpening; }
    void ShowAmount() override;
    void OnShown() override;

private:
    Aeon::Async::Task SetUp();

    Aeon::Image* _backRulerImage = nullptr;
    Aeon::Image* _rulerImage = nullptr;
    std::shared_ptr<CUIStormReward> _contract;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CGame> _game;
};

} // namespace Tessel::Aeonfold::UI
