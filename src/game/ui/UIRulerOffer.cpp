/*
 * Follows CRuler's Suggesting and turns the offer panel on and off with it. OnEnable starts from
 * the hidden state and runs SetUp, which waits for the managers before it subscribes; from then on
 * the stream calls Show and Hide. The panel is hidden through its canvas group and not by
 * disabling the component, because OnDisable clears the very subscription that would bring it
 * back. Show starts the spin and a per-frame update of the ring, and Hide ends both.
 */
#include "game/ui/UIRulerOffer.h"

#include "engine/core/SceneObject.h"
#include "engine/rx/TimeStreams.h"
#include "engine/tween/Tweens.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/ui/CUIConfirmBonus.h"
#include "game/ui/RulerPreviewLookup.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Modules::UI::UIManagerX;

void UIRulerOffer::Fields(Aeon::FieldBinder& f) {
    f("_canvasGroup", _canvasGroup);
    f("_activateRulerButton", _activateRulerButton);
    f("_rulerImage", _rulerImage);
    f("_fillImage", _fillImage);
    f("_backTransform", _backTransform);
    f("_spinDegrees", _spinDegrees);
    f("_spinSeconds", _spinSeconds);
}

void UIRulerOffer::OnEnable() {
    Hide();
    // The task goes into the same container as the subscriptions it makes, so OnDisable drops them
    // all with one Clear.
    _lifetimeDisposables.Add(SetUp());
}

void UIRulerOffer::OnDisable() {
    _lifetimeDisposables.Clear();
    Hide();
}

Aeon::Async::Task UIRulerOffer::SetUp() {
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _ruler = co_await App::Managers.ResolveAsync<CRuler>();
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _lifetimeDisposables.Add(_ruler->Suggesting.Subscribe([this](const bool& suggesting) {
        if (suggesting)
            Show();
        else
            Hide();
    }));
    if (_activateRulerButton)
        _lifetimeDisposables.Add(_activateRulerButton->OnClick().Subscribe([this] { OnActivateRulerClick(); }));
}

void UIRulerOffer::Show() {
    // Without a preview the picture stays as it was and the offer still appears.
    if (const auto* preview = HighestCivilizationRulerPreview(_config.get(), _game.get(), "UIRulerOffer")) {
        if (_rulerImage) _rulerImage->SetSprite(Aeon::AssetPath{preview->rulerIcon});
    }
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(1);
        _canvasGroup->SetBlocksRaycasts(true);
        _canvasGroup->SetInteractable(true);
    }
    _shown = true;
    // A second Show while the back is turning keeps the running tween. With the default 180
    // degrees in 3 seconds, a full turn takes two steps, 6 seconds.
    if (_backTransform && !_rotateTween.IsActive()) {
        // An endless spin: each step adds its half turn to the last.
        _rotateTween = Aeon::Tween::Tweens::LocalRotate(_backTransform->GameObject(), _spinDegrees, _spinSeconds,
                                                        Aeon::Tween::RotateMode::Fast)
                           .SetEase(Aeon::Tween::Ease::Linear)
                           .SetLoops(-1, Aeon::Tween::LoopType::Incremental)
                           .SetLink(_backTransform->GameObject());
    }
    // Ends the updater of an earlier Show, so that repeated calls leave one per frame.
    _fillUpdateDisposable.Dispose();
    if (_fillImage && _ruler) {
        // Set at once, so the ring does not show the last offer's fill until the next update.
        _fillImage->SetFillAmount(_ruler->SuggestingProgress.Value());
        _fillUpdateDisposable = Aeon::Rx::EveryUpdate().Subscribe(
            [this](const Aeon::Rx::Unit&) { _fillImage->SetFillAmount(_ruler->SuggestingProgress.Value()); });
    }
}

void UIRulerOffer::Hide() {
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->SetBlocksRaycasts(false);
        _canvasGroup->SetInteractable(false);
        _canvasGroup->GetTransform().SetLocalScale({1, 1, 1});
    }
    _shown = false;
    // The tween goes before the rotation is reset, or its next step would turn the back away from
    // zero again.
    if (_rotateTween.IsActive()) _rotateTween.Kill();
    _rotateTween = {};
    if (_backTransform) _backTransform->SetLocalRotationZ(0);
    _fillUpdateDisposable.Dispose();
}

void UIRulerOffer::OnActivateRulerClick() {
    Hide();
    if (auto window = UIManagerX::Windows.Resolve<CUIConfirmBonus>()) window->Open.Execute(0);
}

} // namespace Tessel::Aeonfold::UI
