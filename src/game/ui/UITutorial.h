#pragma once
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/fx/ObjectPool.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/managers/CTutorial.h"
#include "game/ui/TutorialOverlay.h"
#include "game/ui/UITutorialHand.h"
#include "game/ui/UITutorialHelper.h"

namespace Tessel::Aeonfold::UI {

// The screen layer that presents the tutorial's stages, above every window: the dimmed tap area, the helper with
// its speech bubble and the pointing hand, placed on a screen element (as its child) or over a world object (at
// the object's point in the camera's view, followed while it stands there). When a stage completes it takes its
// pieces away and asks for the next stage. A stage with the helper also completes by a tap anywhere on the dimmed
// area.
//
// The pieces belong to the stage they were shown for: a stage that completes while another is shown (the first
// storm's, which may come at any time) leaves the other's pieces alone. While a window other than the main screen
// is the current one (the exit question, asked by the back key), the overlay steps aside: it is drawn above the
// windows, and its dim would otherwise hide that window and take its taps.
class UITutorial : public TutorialOverlay {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_uiTutorialHelper", _uiTutorialHelper);
        f("_areaImage", _areaImage);
        f("_areaButton", _areaButton);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }
    void OnDestroy() override;
    void Update() override;

    void BindHelperFromOutside(const Configs::TutorialStageData& stageData) override;
    Aeon::SceneObject* HelperButtonObject() const override;
    void StartStage(Components::TutorialStage* stage) override;

    void CompleteStageByAreaClick();

    UITutorialHelper* Helper() const { return _uiTutorialHelper; }
    UITutorialHand* Hand() const { return _uiTutorialHand; }
    bool AreaIsOn() const;
    // Out of sight and out of the way of taps, for a window over the main screen.
    bool SteppedAside() const { return _steppedAside; }

private:
    Aeon::Async::Task SetUp();
    void OnTutorialBegin();
    void OnStageCompleted(int stageNumber);
    void BindFinger(Components::TutorialStage& stage);
    void ReleaseHand();
    void PlaceHandOverWorldTarget();
    void SetArea(bool on, int stageNumber);
    void StepAside(bool aside);

    UITutorialHelper* _uiTutorialHelper = nullptr;
    Aeon::Image* _areaImage = nullptr;
    Aeon::Button* _areaButton = nullptr;

    UITutorialHand* _uiTutorialHand = nullptr;
    std::shared_ptr<CTutorial> _tutorial;
    bool _bubbleInvokedFromOutside = false;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;

    std::optional<Aeon::Fx::ObjectPool> _handPool;
    // Which stage each piece was shown for (-1: none).
    int _areaStage = -1;
    int _helperStage = -1;
    int _handStage = -1;
    // A hand over a world object follows the object's point in the camera's view.
    Aeon::SceneObject* _handWorldTarget = nullptr;
    Aeon::Vec2 _handWorldOffset{0, 0};
    float _areaAlpha = 0.55f;
    Aeon::CanvasGroup* _group = nullptr;
    bool _steppedAside = false;
    std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
};

} // namespace Tessel::Aeonfold::UI
