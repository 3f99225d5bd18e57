/*
 * Wires a column of debug buttons to commands on the player's progress, the localization table and
 * the runtime. The bindings are made anew in OnShowEnd, after CUserData has been resolved, so the
 * handlers can use _userData without checking it. The reset is the one action that takes time:
 * ResetGame runs as a task kept in _reset, which guards against a second press.
 */
#include "game/ui/UIDev.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "game/app/App.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;

void UIDev::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_backButton", _backButton);
    f("_resetGameButton", _resetGameButton);
    f("_addResourcesButton", _addResourcesButton);
    f("_add100BillionsButton", _add100BillionsButton);
    f("_addTenQaButton", _addTenQaButton);
    f("_increaseLevelButton", _increaseLevelButton);
    f("_increaseLevel10Button", _increaseLevel10Button);
    f("_ruLanguageButton", _ruLanguageButton);
    f("_enLanguageButton", _enLanguageButton);
    f("_frLanguageButton", _frLanguageButton);
}

std::shared_ptr<Orvane::Common::Contract<>> UIDev::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUIDev>(this, "");
    return _contract;
}

void UIDev::OnZoneLoaded() {
    GetContract();
    BindWindowCommands(*_contract);
    // A reset under way ends with the quit even if the window is hidden meanwhile.
    LifetimeDisposables().Add(Aeon::Rx::Disposable([this] { _reset.Cancel(); }));
}

void UIDev::OnShowEnd() {
    // Resolved at each showing instead of awaited once, so a window opened too early works the
    // next time it is shown. The early return comes before any binding, which leaves the back
    // button unbound too.
    _userData = App::Managers.Resolve<CUserData>();
    if (!_userData) {
        Aeon::Log::Warning("UIDev: the player progress is not there yet; the buttons do nothing");
        return;
    }
    auto& bindings = ButtonBindings();
    // Skips buttons that the layout does not provide. It captures bindings by reference, which
    // holds because it is called only within this method.
    auto bind = [&bindings](Aeon::Button* button, std::function<void()> action) {
        if (button) bindings.Add(button->OnClick().Subscribe(std::move(action)));
    };
    bind(_backButton, [] {
        if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
    });
    bind(_resetGameButton, [this] {
        // A press during the one-second wait is ignored, since overwriting _reset would replace
        // the running task. The first press relies on a default-constructed task counting as done.
        if (!_reset.IsDone()) return;
        _reset = ResetGame();
    });
    bind(_addResourcesButton, [this] { _userData->AddResourcesWithoutExp.Execute(100000.0); });
    // The constant passes through single precision, so the grant is 99,999,997,952 and not exactly
    // 10^11.
    bind(_add100BillionsButton, [this] { _userData->AddResourcesWithoutExp.Execute(HundredBillions); });
    bind(_addTenQaButton, [this] { _userData->AddResourcesWithoutExp.Execute(TenQa); });
    bind(_increaseLevelButton, [this] { _userData->DevIncreaseLevel.Execute(1); });
    bind(_increaseLevel10Button, [this] { _userData->DevIncreaseLevel.Execute(10); });
    bind(_ruLanguageButton, [this] { SetLanguage("Russian"); });
    bind(_enLanguageButton, [this] { SetLanguage("English"); });
    bind(_frLanguageButton, [this] { SetLanguage("French"); });
}

// Resets first, then pauses for a second before asking the runtime to quit with code 0. Without a
// current runtime the reset still happens but no quit is requested.
Aeon::Async::Task UIDev::ResetGame() {
    _userData->ResetGame.Execute();
    // Real time: the reset must end in the quit even over a stopped world.
    co_await Aeon::Async::SecondsRealtime(1.0);
    Aeon::Log::Info("UIDev: the game was reset; quitting so that the next start is fresh");
    if (Aeon::Runtime* runtime = Aeon::Runtime::Current()) runtime->RequestQuit(0);
}

// Expects the language's name as the localization table knows it. A name the table refuses only
// logs a warning.
void UIDev::SetLanguage(const char* language) {
    if (!Managers::MLocalize::Table().SetLanguage(language))
        Aeon::Log::Warning(std::string("UIDev: the sheets hold no language ") + language);
}

} // namespace Tessel::Aeonfold::UI
