/*
 * Shows the state of the income booster and passes taps on to it. OnEnable hides everything and
 * starts SetUp, which waits for the managers and then subscribes to the booster's two offers, its
 * active flag and its timer. Taps only execute the booster's commands and report them to
 * analytics; the widgets change when the booster's values do. Subscriptions and the language
 * listener share one disposable group, which OnDisable clears.
 */
#include "game/ui/UIBonusX2.h"

#include <cmath>

#include "framework/modules/Modules.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Networking::CNetworkManager;

namespace {
// The numbers of minutes the two offers name.
constexpr int OfferMinutes = 5;
constexpr int ExtensionMinutes = 15;
} // namespace

void UIBonusX2::Fields(Aeon::FieldBinder& f) {
    f("_timerText", _timerText);
    f("_activateButton", _activateButton);
    f("_increaseDurationButton", _increaseDurationButton);
    f("_durationText", _durationText);
    f("_durationHolder", _durationHolder);
    f("_durationButton", _durationButton);
    f("_holder", _holder);
    f("_x2IconImage", _x2IconImage);
    f("_x2Icon", _x2Icon);
}

void UIBonusX2::OnEnable() {
    // Nothing is offered until the booster says so.
    if (_activateButton) SetShown(_activateButton->GameObject().Parent(), false);
    if (_increaseDurationButton) SetShown(_increaseDurationButton->GameObject().Parent(), false);
    SetShown(_holder, false);
    // The fallback has to be set before the next line, which hides the holder.
    if (!_durationHolder && _durationText) _durationHolder = &_durationText->GameObject();
    SetShown(_durationHolder, false);
    // The task is kept with the subscriptions it makes, so the one Clear in OnDisable drops both.
    _lifetimeDisposables.Add(SetUp());
}

void UIBonusX2::OnDisable() {
    _lifetimeDisposables.Clear();
}

Aeon::Async::Task UIBonusX2::SetUp() {
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _bonusX2 = co_await App::Managers.ResolveAsync<CBonusX2>();
    auto& life = _lifetimeDisposables;
    life.Add(_bonusX2->Suggesting.Subscribe([this](const bool& v) { OnSuggesting(v); }));
    life.Add(_bonusX2->SuggestingIncrease.Subscribe([this](const bool& v) { OnSuggestingIncrease(v); }));
    life.Add(_bonusX2->IsActive.Subscribe([this](const bool&) { RefreshHolder(); }));
    if (_activateButton) life.Add(_activateButton->OnClick().Subscribe([this] { ActivateBonus(); }));
    if (_increaseDurationButton)
        life.Add(_increaseDurationButton->OnClick().Subscribe([this] { IncreaseDurationBonus(); }));
    // A finger on the words of the offer means the offer, whichever of the two stands.
    if (_durationButton) life.Add(_durationButton->OnClick().Subscribe([this] { OnDurationClick(); }));
    life.Add(_bonusX2->BonusTimer.Subscribe([this](const float& s) {
        // Comes before the early return because OnEnable hides the holder while _shownSeconds
        // keeps its old value; a tick within that same second must still be able to show the
        // panel.
        RefreshHolder();
        // The fraction is cut off, so 12.9 and 12.1 both give 12 and the text is written once. The
        // initial -1 matches no result, so the first tick always writes.
        const int whole = s > 0 ? static_cast<int>(s) : 0;
        if (whole == _shownSeconds) return;
        _shownSeconds = whole;
        if (_timerText) _timerText->SetText(FormatTimer(s));
    }));
    auto& table = Managers::MLocalize::Table();
    const int listener = table.AddLanguageChangedListener([this](const std::string&) { RebuildDurationText(); });
    // The listener is a plain id, so it is wrapped in a disposable to be removed along with the
    // subscriptions.
    life.Add(Aeon::Rx::Disposable([listener] { Managers::MLocalize::Table().RemoveListener(listener); }));
}

std::string UIBonusX2::FormatTimer(float seconds) {
    // Rounds down and treats a negative time as zero: 65.8 s becomes 65 and reads "1m5", while -2
    // s reads "0m0".
    const long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    return std::to_string((total / 60) % 60) + "m" + std::to_string(total % 60);
}

void UIBonusX2::UpdateConnection() {
    // Runs when an offer starts and when it ends; without a network manager it does nothing.
    if (auto network = Modules::All.Resolve<CNetworkManager>()) network->UpdateConnectionStatus.Execute();
}

void UIBonusX2::OnSuggesting(bool suggesting) {
    UpdateConnection();
    if (_activateButton) {
        SetShown(&_activateButton->GameObject(), suggesting);
        // The parent is switched as well, since OnEnable hid it and the button could not be seen
        // inside a hidden parent.
        SetShown(_activateButton->GameObject().Parent(), suggesting);
    }
    if (_x2IconImage && !_x2Icon.Empty()) _x2IconImage->SetSprite(_x2Icon);
    // An ending offer leaves the words alone, as the other offer may be using the same text.
    if (_durationText && suggesting)
        _durationText->SetText(Managers::MLocalize::Table().Format("KEY_BONUS_FOR", OfferMinutes));
    RefreshDurationShown();
}

void UIBonusX2::OnSuggestingIncrease(bool suggesting) {
    UpdateConnection();
    if (_increaseDurationButton) {
        SetShown(&_increaseDurationButton->GameObject(), suggesting);
        SetShown(_increaseDurationButton->GameObject().Parent(), suggesting);
    }
    if (_x2IconImage && !_x2Icon.Empty()) _x2IconImage->SetSprite(_x2Icon);
    if (_durationText && suggesting)
        _durationText->SetText(Managers::MLocalize::Table().Format("KEY_BONUS_ADD", ExtensionMinutes));
    RefreshDurationShown();
}

void UIBonusX2::RefreshDurationShown() {
    if (!_bonusX2) return;
    // Both flags are read, so the end of one offer does not hide the caption while the other
    // stands.
    SetShown(_durationHolder, _bonusX2->Suggesting.Value() || _bonusX2->SuggestingIncrease.Value());
}

void UIBonusX2::RefreshHolder() {
    if (!_bonusX2) return;
    // Below one second the timer would read zero, so the panel goes already: at 0.9 s left it is
    // hidden even if the booster is still active.
    SetShown(_holder, _bonusX2->IsActive.Value() && _bonusX2->BonusTimer.Value() >= 1);
}

void UIBonusX2::RebuildDurationText() {
    if (!_bonusX2 || !_durationText) return;
    // The words contain a translated pattern with a number, so a language change has to format
    // them again. With no offer standing nothing is written; the next offer sets its own text.
    if (_bonusX2->Suggesting.Value())
        _durationText->SetText(Managers::MLocalize::Table().Format("KEY_BONUS_FOR", OfferMinutes));
    else if (_bonusX2->SuggestingIncrease.Value())
        _durationText->SetText(Managers::MLocalize::Table().Format("KEY_BONUS_ADD", ExtensionMinutes));
}

void UIBonusX2::OnDurationClick() {
    if (!_bonusX2) return;
    // The start offer is asked first, in the same order as in RebuildDurationText. A tap after
    // both offers have ended does nothing.
    if (_bonusX2->Suggesting.Value())
        ActivateBonus();
    else if (_bonusX2->SuggestingIncrease.Value())
        IncreaseDurationBonus();
}

void UIBonusX2::ActivateBonus() {
    if (!_bonusX2) return;
    _bonusX2->Activate.Execute();
    Analytics::GamepulseHelper::Track::ActivatedX2BonusFor5();
    Analytics::StatbeamHelper::Track::ActivatedX2BonusFor5();
}

void UIBonusX2::IncreaseDurationBonus() {
    if (!_bonusX2) return;
    _bonusX2->IncreaseDuration.Execute();
    Analytics::GamepulseHelper::Track::ActivatedX2BonusFor15();
    Analytics::StatbeamHelper::Track::ActivatedX2BonusFor15();
}

void UIBonusX2::SetShown(Aeon::SceneObject* object, bool shown) {
    // Accepts null, so widgets left unset need no check by the callers, and leaves an object alone
    // that is already in the wanted state.
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

} // namespace Tessel::Aeonfold::UI
