#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::UI {

// The ruler's offer on the main screen: the ruler of the highest civilization on a spinning back, with a ring that
// closes as the offer runs out. A tap asks in the confirmation window whether to take the ruler.
class UIRulerOffer : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void Show();
    void Hide();
    bool Shown() const { return _shown; }
    Aeon::Button* ActivateButton() const { return _activateRulerButton; }

private:
    Aeon::Async::Task SetUp();
    void OnActivateRulerClick();

    Aeon::CanvasGroup* _canvasGroup = nullptr;
    Aeon::Button* _activateRulerButton = nullptr;
    Aeon::Image* _rulerImage = nullptr;
    Aeon::Image* _fillImage = nullptr;
    Aeon::Transform* _backTransform = nullptr;
    // Degrees the back turns in one step of its endless spin, and the step's seconds.
    float _spinDegrees = 180;
    float _spinSeconds = 3;

    std::shared_ptr<CRuler> _ruler;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CUserData> _userData;
    Aeon::Tween::Tweener _rotateTween;
    Aeon::Rx::Disposable _fillUpdateDisposable;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _shown = false;
};

} // namespace Tessel::Aeonfold::UI
