#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/rx/Disposable.h"
#include "framework/modules/offlinebonus/COfflineBonusX.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::Components {

// The offline earnings check: at start and every time the app comes back from a pause it asks what the world
// earned while the game was away and offers a fifth of it in the offline earnings window; with nothing to pay it
// starts the bonus queue and the booster's offer itself. Every run of the game starts its timed events here.
//
// What counts as coming back is the engine's OnApplicationPause(false): on a phone the app returning from the
// background, on the desktop whatever the shell reports as the end of a pause. Only an absence longer than the
// offline module's threshold (300 s) pays anything, so a short pause runs the check and simply starts nothing
// new; the time is measured from the last play time that the pause itself stamped, so no time is paid twice.
class OfflineBonus : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    bool IsInitialized() const { return _isInitialized; }

private:
    Aeon::Async::Task StartUp();
    void GenerateBonus();
    Aeon::Async::Task GenerateBonusAfterDelay();
    void OnGeneratedBonus(float bonus, float lastPlayTime);

    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<Orvane::Common::Modules::OfflineBonus::COfflineBonusX> _offlineBonus;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CBonuses> _bonuses;
    std::shared_ptr<CBonusX2> _bonusX2;
    std::shared_ptr<CTutorial> _tutorial;
    bool _isInitialized = false;
    // The first check of this run has taken up what an earlier run left unclaimed.
    bool _carriedChecked = false;
    Aeon::Async::Task _check;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
