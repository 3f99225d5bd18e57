#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/BezierPath.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Button.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CConfig.h"
#include "game/managers/CSound.h"
#include "game/managers/CStorm.h"
#include "game/managers/CTutorial.h"
#include "game/ui/CUIMain.h"

namespace Tessel::Aeonfold::Components {

// The storm cloud. When a storm comes up it drifts along one of its paths across the sky of the civilization in
// view, darkens the world and brings the rain; every tap shrinks it and lightens the sky, the last one destroys it
// and its reward is paid. A cloud nobody destroys drifts off at the end of its path, and that ends the storm. The
// first storm is also the tutorial's last stage.
class StormInfo : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Drifting() const { return _drifting; }
    Aeon::SceneObject* Cloud() const { return _stormObject; }
    Aeon::Button* CloudButton() const { return _stormButton; }
    int ClicksLeft() const { return _clicksToActivate; }
    const std::vector<Aeon::Fx::BezierPath*>& FlightPaths() const { return _flightPaths; }
    // The path of the current (or last) drift.
    const Aeon::Fx::BezierPath* CurrentPath() const { return _path; }

    void OnStormClick();

private:
    Aeon::Async::Task StartUp();
    void CreateStorm();
    void ReleaseStorm();
    void Darken(float alpha, float seconds);
    Aeon::Async::Task Destruction();
    void StormFinishedFlight();
    void ActivateStormBonus();
    void DeactivateStorm();

    std::shared_ptr<CStorm> _stormManager;
    std::shared_ptr<CBonuses> _bonuses;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CSound> _soundManager;
    std::shared_ptr<UI::CUIMain> _uiMain;
    std::shared_ptr<CTutorial> _tutorial;

    Aeon::SceneObject* _stormObject = nullptr;
    Aeon::Transform* _stormTransform = nullptr;
    Aeon::Button* _stormButton = nullptr;
    Aeon::Fx::ParticleEmitter* _stormFx = nullptr;
    Aeon::SceneObject* _deathFx = nullptr;
    float _defaultScale = 1;
    int _clicksToActivate = 0;
    std::vector<Aeon::Fx::BezierPath*> _flightPaths;
    bool _pathsBuilt = false;

    bool _drifting = false;
    const Aeon::Fx::BezierPath* _path = nullptr;
    double _driftStart = 0;

    Aeon::Async::Task _destruction;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
