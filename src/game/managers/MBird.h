#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "game/managers/BonusTicker.h"
#include "game/managers/CBird.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CConfig.h"

namespace Tessel::Aeonfold::Managers {

// The bird bonus's state and timing: the queue's bird offer makes the bird fly (Suggesting); accepted, the bonus
// pays a tick at once and then every second for BirdBonusDuration seconds. The flying bird itself, its path and
// its taps belong to the scene's bird component, which ends an untapped flight.
class MBird : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_birdTemplate", _birdTemplate);
        f("_birdDeathFxTemplate", _birdDeathFxTemplate);
        f("_activeBonusFxTemplate", _activeBonusFxTemplate);
        f("_flightPaths", _flightPaths);
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    Aeon::Async::Task StartUp();
    void ActivateBirdBonus();
    void DeactivateBirdBonus();
    void SuggestingFinished();

    Aeon::AssetPath _birdTemplate;
    Aeon::AssetPath _birdDeathFxTemplate;
    Aeon::AssetPath _activeBonusFxTemplate;
    Aeon::AssetPath _flightPaths;

    std::shared_ptr<CBird> _contract;
    std::shared_ptr<CConfig> _config;
    std::shared_ptr<CBonuses> _bonuses;
    BonusTicker _tickDisposable;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
