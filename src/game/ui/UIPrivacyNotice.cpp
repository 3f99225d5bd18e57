/*
 * Keeps the player at the privacy notice until it is accepted. Once the game's systems are ready,
 * InitPrivacyPolicy opens the window unless the saved flag says it was viewed. When the window
 * stands, Show plays the pop, stops the world and only then binds the buttons. Accept undoes the
 * stop, stores the flag and closes the window, while a close request without that flag leads to
 * the exit question.
 */
#include "game/ui/UIPrivacyNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/Operators.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/managers/CGame.h"
#include "game/managers/CTutorial.h"
#include "game/managers/MLocalize.h"
#include "game/ui/CUIExitFromGame.h"
#include "game/ui/WebPages.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIManagerX;

void UIPrivacyNotice::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_fitterControl", _fitterControl);
    f("_privacyNoticeText", _privacyNoticeText);
    f("_continueButton", _continueButton);
    f("_privacyPolicyButton", _privacyPolicyButton);
    f("_openFx", _openFx);
}

std::shared_ptr<Orvane::Common::Contract<>> UIPrivacyNotice::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUIPrivacyNotice>(this, "");
    return _contract;
}

void UIPrivacyNotice::OnZoneLoaded() {
    GetContract();
    if (!_links) _links = LoadWebLinks();
    auto& life = LifetimeDisposables();
    life.Add(_contract->Open.Subscribe([this] { Open(); }));
    life.Add(_contract->Hide.Subscribe([this] { Hide(); }));
    life.Add(_contract->Close.Subscribe([this] { OnCloseRequested(); }));
    life.Add(SetUp());
}

Aeon::Async::Task UIPrivacyNotice::SetUp() {
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    auto game = co_await App::Managers.ResolveAsync<CGame>();
    // Waits for the first true value, so the notice opens at once if the systems are already
    // initialized and later if they are not.
    LifetimeDisposables().Add(
        Aeon::Rx::FirstTrueStream(game->SystemsIsInitialized.AsObservable()).Subscribe([this](const bool&) {
            InitPrivacyPolicy();
        }));
}

// Missing user data or a missing flag counts as not viewed, so in doubt the notice is shown.
void UIPrivacyNotice::InitPrivacyPolicy() {
    if (_userData && _userData->ViewedPrivacyNotice && _userData->ViewedPrivacyNotice->Value()) {
        Aeon::Log::Warning("Already viewed Privacy Notice.");
        return;
    }
    _contract->Open.Execute();
}

void UIPrivacyNotice::OnShowEnd() {
    // The task is kept with the button bindings, so it belongs to this showing of the window and
    // not to the window's whole life.
    ButtonBindings().Add(Show());
}

Aeon::Async::Task UIPrivacyNotice::Show() {
    // The words pop in with the panel rather than appearing on an empty page once it stands.
    if (_privacyNoticeText) _privacyNoticeText->SetText(Managers::MLocalize::Table().Get("KEY_GDPR_TEXT"));
    // Comes after the text is set, so that the layout is adjusted to the real words.
    if (_fitterControl) _fitterControl->Adjust();
    float popTime = 0;
    if (_openFx) {
        _openFx->StartFx();
        popTime = _openFx->animationTime;
    }
    // Real time: a notice shown again (after the exit question) opens over a world that already stands still.
    co_await Aeon::Async::SecondsRealtime(popTime);
    // Logged only if the world was still running; a notice shown again over a stopped world adds
    // no second line.
    if (Aeon::Time::TimeScale() != 0) Aeon::Log::Info("Privacy notice shown; the world waits for its acceptance");
    Aeon::Time::SetTimeScale(0);
    if (_privacyNoticeText) _privacyNoticeText->SetText(Managers::MLocalize::Table().Get("KEY_GDPR_TEXT"));
    // The window may stand before SetUp has delivered the user data. Waiting here, ahead of the
    // button bindings, means Accept has somewhere to store the flag.
    if (!_userData) _userData = co_await App::Managers.ResolveAsync<CUserData>();
    auto& bindings = ButtonBindings();
    if (_continueButton) bindings.Add(_continueButton->OnClick().Subscribe([this] { Accept(); }));
    if (_privacyPolicyButton) {
        bindings.Add(_privacyPolicyButton->OnClick().Subscribe(
            [this] { OpenWebPage(_links ? _links->PrivacyPolicyUrl : std::string(), "privacy policy"); }));
    }
}

void UIPrivacyNotice::OnHideBegin() {
    if (_openFx) _openFx->CancelFx();
}

void UIPrivacyNotice::Accept() {
    Aeon::Time::SetTimeScale(1);
    // Must be set before Back is sent: Back can return as a close request, and OnCloseRequested
    // would then ask about leaving the game instead of closing. It also precedes SaveData so that
    // the save includes it.
    if (_userData && _userData->ViewedPrivacyNotice) _userData->ViewedPrivacyNotice->SetValue(true);
    Aeon::Log::Info("Privacy notice accepted");
    if (_userData) _userData->SaveData.Execute();
    if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
    // Back went to this window's own close only if it was the current one; it must not stay up in any case.
    if (State() != Orvane::Common::Modules::UI::VisibilityState::Closed) Close();
    // Comes last, when the world runs again and the notice has been closed.
    if (auto tutorial = App::Managers.Resolve<CTutorial>()) tutorial->BeginTutorial.Execute();
}

// Receives the contract's Close in place of a plain Close, since that request can come from the
// back key. Missing user data counts as not accepted.
void UIPrivacyNotice::OnCloseRequested() {
    const bool accepted = _userData && _userData->ViewedPrivacyNotice && _userData->ViewedPrivacyNotice->Value();
    if (accepted) {
        Close();
        return;
    }
    // Without a registered exit window only a warning is logged, and the notice still stays.
    if (auto exit = UIManagerX::Windows.Resolve<CUIExitFromGame>()) {
        Aeon::Log::Info("Privacy notice: the back key asks whether to leave; the notice stays until accepted");
        exit->Open.Execute();
    } else {
        Aeon::Log::Warning("Privacy notice: the back key cannot close the notice before it is accepted");
    }
}

} // namespace Tessel::Aeonfold::UI
