#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CConfig.h"
#include "game/managers/CStorm.h"

namespace Tessel::Aeonfold::Managers {

// The storms' timing and state: StormDelayAfterBonus seconds after every turn of the bonus queue a storm comes
// up (IsActive). The scene's storm cloud drifts it, counts the taps and reports its end or its destruction back
// through Finished and ClaimReward.
class MStorm : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_stormTemplate", _stormTemplate);
        f("_stormDeathFx", _stormDeathFx);
        f("_flightPaths", _flightPaths);
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    Aeon::Async::Task StartUp();
    void ScheduleStorm();
    Aeon::Async::Task StormAfterDelay(float delay);
    void ClaimStormBonus();
    void StormFinished();

    Aeon::AssetPath _stormTemplate;
    Aeon::AssetPath _stormDeathFx;
    Aeon::AssetPath _flightPaths;

    std::shared_ptr<CStorm> _contract;
    std::shared_ptr<CConfig> _config;
    std::shared_ptr<CBonuses> _bonuses;
    // Every queue turn schedules its own storm; the waits still running.
    std::vector<Aeon::Async::Task> _scheduledStorms;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
