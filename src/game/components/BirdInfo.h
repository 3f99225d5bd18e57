#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/AnimatorParameters.h"
#include "engine/fx/BezierPath.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Button.h"
#include "game/managers/CBird.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CConfig.h"
#include "game/managers/CSound.h"

namespace Tessel::Aeonfold::Components {

// The flying bird of the bird bonus. When the bird is offered it flies one of its curved paths across the sky of
// the civilization in view, quacking now and then; a tap takes it out of the sky and asks whether to take the
// bonus; accepted, it bursts where it was tapped. A bird nobody taps leaves at the end of its path, which ends the
// offer.
class BirdInfo : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Flying() const { return _flying; }
    Aeon::SceneObject* Bird() const { return _birdObject; }
    Aeon::Button* BirdButton() const { return _birdButton; }
    const std::vector<Aeon::Fx::BezierPath*>& FlightPaths() const { return _flightPaths; }
    // The path of the current (or last) flight.
    const Aeon::Fx::BezierPath* CurrentPath() const { return _path; }

    void OnClickBird();

private:
    Aeon::Async::Task StartUp();
    void CreateBird();
    void ReleaseBird();
    void PlaceOnPath(double now);
    void FaceRight(bool right);
    void ActivateBirdBonus();
    Aeon::Async::Task DeathSequence();
    // The bird back in its flying look, hidden: where the death sequence ends.
    void RestoreBirdLook();
    void EndEffects();
    Aeon::Async::Task BonusEffect(float seconds);
    Aeon::Async::Task HideLater(Aeon::SceneObject* object, float seconds);
    void BirdFinishedFlight();
    void DeactivateBird();

    float _birdOnDeathScale = 2;
    float _birdOnDeathScaleTime = 2;
    float _birdOnDeathHideImageTime = 1.5f;
    float _birdOnDeathTime = 1.5f;

    std::shared_ptr<CBird> _birdManager;
    std::shared_ptr<CBonuses> _bonuses;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CSound> _soundManager;

    Aeon::SceneObject* _birdObject = nullptr;
    Aeon::Transform* _birdTransform = nullptr;
    Aeon::Button* _birdButton = nullptr;
    Aeon::SceneObject* _birdViewObject = nullptr;
    Aeon::Fx::AnimatorParameters* _birdAnimator = nullptr;
    Aeon::SceneObject* _deathFx = nullptr;
    Aeon::SceneObject* _activeBonusFx = nullptr;
    std::vector<Aeon::Fx::BezierPath*> _flightPaths;
    bool _pathsBuilt = false;

    // The running flight.
    bool _flying = false;
    const Aeon::Fx::BezierPath* _path = nullptr;
    double _flightStart = 0;
    int _framesFlown = 0;
    float _lastX = 0;
    double _nextQuack = 0;
    // The bird's own scale, facing right.
    Aeon::Vec3 _baseScale{1, 1, 1};

    Aeon::Async::Task _death;
    Aeon::Async::Task _bonusFx;
    Aeon::Async::Task _deathFxHide;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
