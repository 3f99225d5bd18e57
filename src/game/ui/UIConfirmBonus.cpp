/*
 * Puts a yes-or-no question for one of two bonuses and turns the answer into a command on CRuler
 * or CBird. Open stores the variant and clears _answered, OnShowEnd starts listening for the back
 * command, and the button handlers act on the variant and then issue that same command to leave.
 * Since both buttons and the back key end in CUI's Back, _answered is what keeps one showing from
 * being answered twice. SetUp resolves the managers asynchronously, and the buttons respond only
 * once it has finished.
 */
#include "game/ui/UIConfirmBonus.h"

#include "engine/core/Log.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "framework/modules/ui/CUI.h"
#include "game/app/App.h"
#include "game/managers/MLocalize.h"
#include "game/ui/RulerPreviewLookup.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Networking::CNetworkManager;
using Orvane::Common::Modules::UI::CUI;

void UIConfirmBonus::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_openFx", _openFx);
    f("_titleText", _titleText);
    f("_acceptButton", _acceptButton);
    f("_noButton", _noButton);
    f("_magicBirdGo", _magicBirdGo);
    f("_rulerGo", _rulerGo);
    f("_rulerImage", _rulerImage);
    f("_upgradeBackImage", _upgradeBackImage);
    f("_upgradeBorderImage", _upgradeBorderImage);
    f("_backColor", _backColor);
    f("_borderColor", _borderColor);
}

std::shared_ptr<Orvane::Common::Contract<>> UIConfirmBonus::GetContract() {
    if (!_contract) _contract = Orvane::Common::Extensions::ContractExtension::Get<CUIConfirmBonus>(this, "");
    return _contract;
}

// Opened starts as false here, turns true in OnShowEnd and false again in OnHideEnd, so it stays
// false while the window is still appearing.
void UIConfirmBonus::OnZoneLoaded() {
    GetContract();
    _contract->Opened = false;
    auto& life = LifetimeDisposables();
    life.Add(_contract->Open.Subscribe([this](const int& variant) { Open(variant); }));
    life.Add(_contract->Hide.Subscribe([this] { Hide(); }));
    life.Add(_contract->Close.Subscribe([this] { Close(); }));
    // The set-up task is held with the subscriptions, which ties it to the same lifetime.
    life.Add(SetUp());
}

// The buttons are hooked up after the last await, so by the time a press can reach a handler, each
// manager has been asked for.
Aeon::Async::Task UIConfirmBonus::SetUp() {
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _ruler = co_await App::Managers.ResolveAsync<CRuler>();
    _bird = co_await App::Managers.ResolveAsync<CBird>();
    auto& life = LifetimeDisposables();
    if (_acceptButton) life.Add(_acceptButton->OnClick().Subscribe([this] { OnAcceptButtonClick(); }));
    if (_noButton) life.Add(_noButton->OnClick().Subscribe([this] { OnNoButtonClick(); }));
}

void UIConfirmBonus::Open(int windowVariant) {
    if (_upgradeBackImage) _upgradeBackImage->SetColor(_backColor);
    if (_upgradeBorderImage) _upgradeBorderImage->SetColor(_borderColor);
    _windowVariant = windowVariant;
    const bool bird = windowVariant != 0;
    if (_magicBirdGo) _magicBirdGo->SetActive(windowVariant == 1);
    if (_rulerGo) _rulerGo->SetActive(windowVariant == 0);
    if (_titleText)
        _titleText->SetText(Managers::MLocalize::Table().Get(bird ? "KEY_BONUS_BIRD_TITLE" : "KEY_BONUS_RULER_TITLE"));
    // Only the ruler's picture depends on progress: it comes from the ruler preview lookup.
    // Without a preview the image keeps the sprite it had.
    if (!bird && _rulerImage) {
        if (const auto* preview = HighestCivilizationRulerPreview(_config.get(), _game.get(), "UIConfirmBonus"))
            _rulerImage->SetSprite(Aeon::AssetPath{preview->rulerIcon});
    }
    // Cleared before the window opens, so an answer from the previous showing cannot suppress the
    // decline of this one.
    _answered = false;
    UIBaseX::Open();
    if (_openFx) _openFx->StartFx();
}

void UIConfirmBonus::OnShowEnd() {
    _contract->Opened = true;
    if (_acceptButton) _acceptButton->SetInteractable(true);
    if (auto network = Modules::All.Resolve<CNetworkManager>()) network->UpdateConnectionStatus.Execute();
    // Closing without an answer declines: the back key must not leave the offer standing with nothing to end it.
    if (auto ui = Modules::All.Resolve<CUI>())
        ButtonBindings().Add(ui->Back.Subscribe([this] {
            if (_answered) return;
            _answered = true;
            Aeon::Log::Info("Bonus confirmation closed without an answer; the offer is declined.");
            Decline();
        }));
}

void UIConfirmBonus::OnAcceptButtonClick() {
    // Must be set before GoBack. GoBack executes Back, which the handler from OnShowEnd also
    // hears; with the flag still false, accepting variant 0 would run the ruler's Activate and
    // then its SuggestingFinished as well.
    _answered = true;
    if (_windowVariant == 1) {
        if (_bird) _bird->Activate.Execute();
    } else if (_ruler) {
        _ruler->Activate.Execute();
    }
    GoBack();
}

void UIConfirmBonus::OnNoButtonClick() {
    // Set for the same reason as in OnAcceptButtonClick: here the Back handler would decline a
    // second time.
    _answered = true;
    Decline();
    GoBack();
}

void UIConfirmBonus::Decline() {
    if (_windowVariant == 1) {
        if (_bird) _bird->SuggestingFinished.Execute();
    } else if (_ruler) {
        _ruler->SuggestingFinished.Execute();
    }
}

// Leaves through the shared back command instead of hiding directly, so the window closes by the
// same route as with the back key.
void UIConfirmBonus::GoBack() {
    if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
}

void UIConfirmBonus::OnHideEnd() {
    if (_openFx) _openFx->CancelFx();
    _contract->Opened = false;
}

} // namespace Tessel::Aeonfold::UI
