#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/rx/Disposable.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CCamera.h"
#include "game/managers/CConfig.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIMain.h"

namespace Tessel::Aeonfold::Managers {

// The camera over the stack of civilizations: it follows the player's vertical drags smoothly, glides on after a
// flick with a velocity that fades out, and once it comes to rest near a civilization pulls gently onto it, so a
// civilization always ends centred. It also flies on its own to a civilization (to the newest one when a ruler or
// bird bonus starts). The range runs from the first civilization up to CoreConfig.CamClampMaxY; nothing scrolls
// until the tutorial is completed. The component sits on the camera object: its position is the camera's.
class MCamera : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Aeon::Vec3 TargetPosition() const { return _targetPos; }
    float ScrollVelocity() const { return _scrollVelocity; }
    bool IsDragging() const { return _activeDrag; }
    bool IsFocusingOnCiv() const { return _focusOnCiv; }
    bool IsGliding() const { return _inertialMovementDisposables.Count() > 0; }
    float CivHeight() const { return _civHeight; }

private:
    Aeon::Async::Task SetUp();
    void OnDragBegin(Aeon::Vec2 touchPos);
    void OnDrag(Aeon::Vec2 touchPos);
    void OnDragEnd(Aeon::Vec2 touchPos);
    void StartGlide(float velocity);
    void StopGlide() { _inertialMovementDisposables.Clear(); }
    void StopSamplers() { _yObservingDisposables.Clear(); }
    // Starts a reading of the finger's y every frame, each written into `out` `lagMilliseconds` later.
    Aeon::Rx::Disposable StartSampler(int lagMilliseconds, float* out);
    void PullToCiv();
    void ScrollToClosestCiv(int civOrder);
    void ShowInputBlocker(bool shown);
    Aeon::Vec3 Position() const;
    void SetPosition(Aeon::Vec3 p);

    Aeon::Camera* _camera = nullptr;
    float _civHeight = 10.08f;
    float _smoothTime = 0.05f;
    float _inertialMovementTime = 1.5f;
    int _inertialVelocityDivider = 380;
    float _maxInertialVelocity = 0.4f;
    int _velocityDefiningTime1 = 50;
    int _velocityDefiningTime2 = 20;
    float _minVelocityToPull = 0.06f;
    float _minDistanceToPull = 1;
    float _focusOnCivTime = 1;

    std::shared_ptr<CCamera> _contract;
    std::shared_ptr<CConfig> _config;
    std::shared_ptr<UI::CUIMain> _cuiMain;
    std::shared_ptr<CBonuses> _bonuses;
    std::shared_ptr<CUserData> _userData;
    Aeon::Vec3 _targetPos;
    Aeon::Vec3 _velocity;
    Aeon::Vec2 _lastTouchPos;
    float _prevDragY = 0;
    float _prevY1 = 0;
    float _prevY2 = 0;
    float _scrollVelocity = 0;
    bool _activeDrag = false;
    bool _focusOnCiv = false;
    bool _tutorialCompleted = false;
    bool _registered = false;
    Aeon::Rx::CompositeDisposable _inertialMovementDisposables;
    Aeon::Rx::CompositeDisposable _yObservingDisposables;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    Aeon::Rx::Disposable _flightEnd;
};

} // namespace Tessel::Aeonfold::Managers
