/*
 * Rebuilds the settings window at each opening and ties its switches to the saved record.
 * OnZoneLoaded prepares the contract and the links; OnShowEnd then runs Show, which resolves the
 * managers, builds the labels, places the switches and binds the buttons, in that order. A tap
 * changes the property in the record, and the text follows through its own subscription to that
 * property. The subscriptions made here are collected in ButtonBindings.
 */
#include "game/ui/UISettings.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "game/app/App.h"
#include "game/managers/MLocalize.h"
#include "game/ui/WebPages.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;

void UISettings::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_soundToggle", _soundToggle);
    f("_musicToggle", _musicToggle);
    f("_vibrationToggle", _vibrationToggle);
    f("_soundText", _soundText);
    f("_musicText", _musicText);
    f("_vibrationText", _vibrationText);
    f("_privacyPolicyButton", _privacyPolicyButton);
    f("_rateUsButton", _rateUsButton);
    f("_backButton", _backButton);
    f("_openFx", _openFx);
}

std::shared_ptr<Orvane::Common::Contract<>> UISettings::GetContract() {
    // Made on the first request and kept, so later callers get the same contract.
    if (!_contract) _contract = ContractExtension::Get<CUISettings>(this, "");
    return _contract;
}

void UISettings::OnZoneLoaded() {
    // Called for its effect: it fills _contract, which BindWindowCommands needs below.
    GetContract();
    if (!_links) _links = LoadWebLinks();
    BindWindowCommands(*_contract);
}

void UISettings::OnShowEnd() {
    ButtonBindings().Add(Show());
}

Aeon::Async::Task UISettings::Show() {
    // Resolved on the first opening only; later ones already have both managers and do not wait
    // here.
    if (!_sound) _sound = co_await App::Managers.ResolveAsync<CSound>();
    if (!_userData) _userData = co_await App::Managers.ResolveAsync<CUserData>();

    // The strings must be ready before BindSwitch, whose text subscriptions read these members
    // whenever a setting changes.
    const auto& table = Managers::MLocalize::Table();
    _localizedSound = table.Get("KEY_SETTINGS_SOUNDS") + ": ";
    _localizedMusic = table.Get("KEY_SETTINGS_MUSIC") + ": ";
    _localizedVibration = table.Get("KEY_SETTINGS_VIBRATION") + ": ";
    _localizedOn = table.Get("KEY_ON");
    _localizedOff = table.Get("KEY_OFF");
    _sound->PlaySoundOnce.Execute(Sounds::WindowOpening);

    const std::shared_ptr<Data::UserSettingsData> settings =
        _userData->SettingsData ? _userData->SettingsData->Value() : nullptr;
    if (!settings) {
        Aeon::Log::Error("UISettings: there is no settings record; the switches change nothing");
        co_return;
    }
    // The switches are put in place without a slide, so an opening window does not look as if the
    // settings were just changed.
    if (_soundToggle) _soundToggle->SetTo(settings->SoundRx.Value());
    if (_musicToggle) _musicToggle->SetTo(settings->MusicRx.Value());
    if (_vibrationToggle) _vibrationToggle->SetTo(settings->VibrationRx.Value());

    // The record is held for the time the window is shown: a switch outlives no record it changes.
    BindSwitch(_soundToggle, settings->SoundRx, _soundText, &_localizedSound);
    BindSwitch(_musicToggle, settings->MusicRx, _musicText, &_localizedMusic);
    BindSwitch(_vibrationToggle, settings->VibrationRx, _vibrationText, &_localizedVibration);
    auto& bindings = ButtonBindings();
    // This does nothing when it is disposed of; its captured pointer is what counts. The click
    // handlers hold the record's properties by plain reference, so the record has to stay alive
    // beside them.
    bindings.Add(Aeon::Rx::Disposable([settings] {}));
    if (_openFx) _openFx->StartFx();
    if (_backButton) {
        bindings.Add(_backButton->OnClick().Subscribe([] {
            if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
        }));
    }
    if (_privacyPolicyButton) {
        bindings.Add(_privacyPolicyButton->OnClick().Subscribe(
            [this] { OpenWebPage(_links ? _links->PrivacyPolicyUrl : std::string(), "privacy policy"); }));
    }
    if (_rateUsButton) {
        bindings.Add(_rateUsButton->OnClick().Subscribe(
            [this] { OpenWebPage(_links ? _links->StoreUrl : std::string(), "game's store page"); }));
    }
}

// The label is passed by address and read at each change, so it must be a string that outlives the
// binding, as the window's own members do. The text and the toggle are each optional: a row
// without a toggle still shows its state in words.
void UISettings::BindSwitch(UIToggle* toggle, Aeon::Rx::ReactiveProperty<bool>& setting, Aeon::Text* text,
                            const std::string* label) {
    auto& bindings = ButtonBindings();
    if (text) {
        bindings.Add(setting.Subscribe(
            [this, text, label](const bool& on) { text->SetText(*label + (on ? _localizedOn : _localizedOff)); }));
    }
    if (!toggle || !toggle->Button()) return;
    bindings.Add(toggle->Button()->OnClick().Subscribe([toggle, &setting] {
        // The new state comes from the setting and not from the knob, so quick taps during a slide
        // still alternate: on, off, on.
        const bool state = !setting.Value();
        toggle->SmoothlySetTo(state);
        setting.SetValue(state);
    }));
}

void UISettings::OnHideBegin() {
    if (_openFx) _openFx->CancelFx();
}

} // namespace Tessel::Aeonfold::UI
