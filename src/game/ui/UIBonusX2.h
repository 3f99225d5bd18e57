#pragma once
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::UI {

// The double-income booster on the main screen: the offer to start it, later the offer to extend it, and while it
// runs the panel with the time left. A tap starts or extends it at once.
class UIBonusX2 : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void ActivateBonus();
    void IncreaseDurationBonus();
    void OnDurationClick();
    Aeon::Button* ActivateButton() const { return _activateButton; }
    Aeon::Button* IncreaseDurationButton() const { return _increaseDurationButton; }

    // Minutes of the hour part, the letter m, whole seconds, no leading zeros: 249 s reads "4m9".
    static std::string FormatTimer(float seconds);

private:
    Aeon::Async::Task SetUp();
    void OnSuggesting(bool suggesting);
    void OnSuggestingIncrease(bool suggesting);
    void RefreshHolder();
    // The caption stands while either offer does.
    void RefreshDurationShown();
    void RebuildDurationText();
    void UpdateConnection();
    static void SetShown(Aeon::SceneObject* object, bool shown);

    Aeon::Text* _timerText = nullptr;
    Aeon::Button* _activateButton = nullptr;
    Aeon::Button* _increaseDurationButton = nullptr;
    Aeon::Text* _durationText = nullptr;
    // What shows the caption (the text's own object unless a backing is named).
    Aeon::SceneObject* _durationHolder = nullptr;
    Aeon::Button* _durationButton = nullptr; // the offer's line under the button takes the same tap; may be absent
    Aeon::SceneObject* _holder = nullptr;
    Aeon::Image* _x2IconImage = nullptr;
    Aeon::AssetPath _x2Icon;

    std::shared_ptr<CBonusX2> _bonusX2;
    std::shared_ptr<CUserData> _userData;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    // The last second shown, so that the text is rebuilt once a second, not every frame.
    int _shownSeconds = -1;
};

} // namespace Tessel::Aeonfold::UI
