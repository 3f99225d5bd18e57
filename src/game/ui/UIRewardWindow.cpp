/*
 * Carries the flow that reward windows share, while derived classes supply the amount, the sound,
 * the claim and the payout. Each showing starts with the plain choice and subscribes Payout to
 * Back. The claim buttons only record a choice and send Back, so a claim and the back key end in
 * the same payout.
 */
#include "game/ui/UIRewardWindow.h"

#include "framework/modules/Modules.h"
#include "framework/modules/networking/CNetworkManager.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Networking::CNetworkManager;
using Orvane::Common::Modules::UI::CUI;

void UIRewardWindow::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_openFx", _openFx);
    f("_claimButton", _claimButton);
    f("_rewardedButton", _rewardedButton);
    f("_rewardAmountText", _rewardAmountText);
    f("_backImage", _backImage);
    f("_borderImage", _borderImage);
    f("_backColor", _backColor);
    f("_borderColor", _borderColor);
}

// Binds for the window's life, not for one showing, so it is to be called once: a second call
// would make each click claim twice.
void UIRewardWindow::BindClaimButtons() {
    auto& life = LifetimeDisposables();
    if (_claimButton) life.Add(_claimButton->OnClick().Subscribe([this] { OnClaimButtonClick(); }));
    if (_rewardedButton) life.Add(_rewardedButton->OnClick().Subscribe([this] { OnRewardedButtonClick(); }));
}

void UIRewardWindow::OnShowEnd() {
    // Without this reset, a doubled choice from an earlier showing would also double a plain Back
    // in this one.
    _rewarded = false;
    if (_backImage) _backImage->SetColor(_backColor);
    if (_borderImage) _borderImage->SetColor(_borderColor);
    if (_sound) _sound->PlaySoundOnce.Execute(OpeningSound());
    ShowAmount();
    if (auto network = Modules::All.Resolve<CNetworkManager>()) network->UpdateConnectionStatus.Execute();
    if (_rewardedButton) _rewardedButton->SetInteractable(true);
    OnShown();
    // The window manager heard Back first and has closed the window by the time this runs; the hide cleared this
    // subscription, which still hears the Back that did it.
    if (auto ui = Modules::All.Resolve<CUI>()) {
        _payoutBinding = ui->Back.Subscribe([this] { Payout(); });
        // Ties the subscription to this showing, so that reopening the window does not leave two
        // payouts listening.
        ButtonBindings().Add(Aeon::Rx::Disposable([this] { _payoutBinding.Dispose(); }));
    }
}

void UIRewardWindow::OnClaimButtonClick() {
    Claim(false);
}

void UIRewardWindow::OnRewardedButtonClick() {
    Claim(true);
}

// The choice is stored before Back goes out, because Payout reads it in answer to that Back.
void UIRewardWindow::ChooseAndGoBack(bool rewarded) {
    _rewarded = rewarded;
    GoBack();
}

void UIRewardWindow::GoBack() {
    if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
}

void UIRewardWindow::SetAmountText(const std::string& text) {
    if (_rewardAmountText) _rewardAmountText->SetText(text);
}

} // namespace Tessel::Aeonfold::UI
