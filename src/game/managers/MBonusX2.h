#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/modules/offlinebonus/COfflineBonusX.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::Managers {

// The double-income booster: offered, started for BonusX2Duration seconds, extended once by
// BonusX2IncreasedDuration, then offered again after a cool-down. The remaining time survives the game being
// paused or closed: on return the time away is charged against it and paid as doubled income for the part of it
// during which the booster ran.
class MBonusX2 : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    Aeon::Async::Task StartUp();
    void Suggest(float delay);
    void ActivateBonus(float leftDuration);
    void IncreaseDuration();
    void BonusUpdate();
    Aeon::Async::Task CheckBonus(bool isStartApp);
    void TimeAwaySettled();
    double TimeLeft();
    void SetTimeLeft(double seconds);

    std::shared_ptr<CBonusX2> _contract;
    std::shared_ptr<CConfig> _config;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Orvane::Common::Modules::OfflineBonus::COfflineBonusX> _offlineBonusX;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CSound> _sound;

    Aeon::Rx::ReactiveProperty<bool> _suggesting{false};
    Aeon::Rx::ReactiveProperty<bool> _suggestingIncrease{false};
    Aeon::Rx::ReactiveProperty<bool> _isActive{false};
    Aeon::Rx::ReactiveProperty<bool> _isIncreased{false};
    // The booster may be offered: false from an activation to the end of its cool-down.
    bool _isAvailable = true;
    // BonusTimer counted in double precision: a single-precision count loses about a third of a second over an
    // extended booster's 72,000 frames. A value written into BonusTimer from outside is taken over.
    double _timeLeft = 0;

    Aeon::Rx::Disposable _timerUpdate;            // the every-frame countdown, only while running
    Aeon::Rx::Disposable _cooldown;               // the wait before the next offer
    Aeon::Rx::Disposable _firstSessionDisposable; // a delayed offer
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _registered = false;
    // A settlement of the time away is between its start and its payout.
    bool _settlingTimeAway = false;
};

} // namespace Tessel::Aeonfold::Managers
