/*
 * Shows half a level-up bonus beside the ruler's picture and has the user data pay it. An opening
 * first reports the offer to the user data, then shows the window and starts its effect. A claim
 * only records which button was used and goes back; Payout then passes that choice on. The
 * managers arrive asynchronously from SetUp, so the code that uses them copes with their absence.
 */
#include "game/ui/UIStormReward.h"

#include <algorithm>

#include "framework/extensions/ContractExtension.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/ui/RulerPreviewLookup.h"

namespace Tessel::Aeonfold::UI {

void UIStormReward::Fields(Aeon::FieldBinder& f) {
    UIRewardWindow::Fields(f);
    f("_backRulerImage", _backRulerImage);
    f("_rulerImage", _rulerImage);
}

std::shared_ptr<Orvane::Common::Contract<>> UIStormReward::GetContract() {
    if (!_contract) _contract = Orvane::Common::Extensions::ContractExtension::Get<CUIStormReward>(this, "");
    return _contract;
}

void UIStormReward::OnZoneLoaded() {
    GetContract();
    auto& life = LifetimeDisposables();
    life.Add(_contract->Open.Subscribe([this] { OpenWithFx(); }));
    life.Add(_contract->Hide.Subscribe([this] { Hide(); }));
    life.Add(_contract->Close.Subscribe([this] { Close(); }));
    // Started after the contract is bound, so a command may come before the managers are there;
    // OpenWithFx and ShowAmount check for that.
    life.Add(SetUp());
}

Aeon::Async::Task UIStormReward::SetUp() {
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    // Last, so that no tap can claim before the user data is resolved. It is done here and not at
    // each opening, which would bind the buttons again.
    BindClaimButtons();
}

void UIStormReward::OpenWithFx() {
    // Blown away: the reward is the player's from here on, claimed or not.
    if (_userData) _userData->StormRewardOffered.Execute();
    Open();
    if (_openFx) _openFx->StartFx();
}

void UIStormReward::ShowAmount() {
    // An empty table must stop here: the clamp below would get an upper bound of -1, under its
    // lower bound of 0.
    if (!_userData || _userData->LevelsData.Count() == 0) return;
    // Half the bonus of the level already reached; past the table, its last entry.
    const int count = _userData->LevelsData.Count();
    // Levels count from 1 and entries from 0. With 20 entries, level 7 reads entry 6, level 25 is
    // held at entry 19, and level 0 at entry 0.
    const int index = std::clamp(_userData->Level.Value() - 1, 0, count - 1);
    // A bonus of 300 is shown as 150.
    SetAmountText(App::FormatFloat(_userData->LevelsData[index].levelUpBonus * 0.5f));
}

void UIStormReward::OnShown() {
    const Configs::UIRulerPreview* preview =
        HighestCivilizationRulerPreview(_config.get(), _game.get(), "UIStormReward");
    // With no preview both images keep what they had.
    if (!preview) return;
    if (_backRulerImage) {
        const Configs::ColorValue& c = preview->backColor;
        _backRulerImage->SetColor({c.R, c.G, c.B, c.A});
    }
    if (_rulerImage) _rulerImage->SetSprite(Aeon::AssetPath{preview->rulerIcon});
}

void UIStormReward::ClaimReward(bool rewarded) {
    // Only the doubled claim is tracked, and before going back, which already pays.
    if (rewarded) {
        Analytics::GamepulseHelper::Track::PlayerGetStormRewardX2();
        Analytics::StatbeamHelper::Track::PlayerGetStormRewardX2();
    }
    ChooseAndGoBack(rewarded);
}

void UIStormReward::Payout() {
    // Only the choice is handed over, not a sum, so the amount on the window is for display.
    if (_userData) _userData->AddStormBonus.Execute(_rewarded);
}

void UIStormReward::OnHideEnd() {
    if (_openFx) _openFx->CancelFx();
}

} // namespace Tessel::Aeonfold::UI
