/*
 * Runs a two-button prompt whose outcomes are a quit request to the runtime or the shared back
 * command. The contract drives showing and hiding through BindWindowCommands, and the buttons are
 * bound in OnShowEnd, once the window is fully up.
 */
#include "game/ui/UIExitFromGame.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;

void UIExitFromGame::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_openFx", _openFx);
    f("_yesButton", _yesButton);
    f("_noButton", _noButton);
}

std::shared_ptr<Orvane::Common::Contract<>> UIExitFromGame::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUIExitFromGame>(this, "");
    return _contract;
}

void UIExitFromGame::OnZoneLoaded() {
    GetContract();
    BindWindowCommands(*_contract);
}

void UIExitFromGame::OnShowEnd() {
    if (_openFx) _openFx->StartFx();
    auto& bindings = ButtonBindings();
    if (_yesButton) {
        // The handler captures nothing and looks up the runtime when pressed, so it does not
        // depend on this window's state.
        bindings.Add(_yesButton->OnClick().Subscribe([] {
            Aeon::Log::Info("The player leaves the game");
            // The shell quits at the end of this frame; the quit saves the game.
            if (Aeon::Runtime* runtime = Aeon::Runtime::Current()) runtime->RequestQuit(0);
        }));
    }
    if (_noButton) {
        bindings.Add(_noButton->OnClick().Subscribe([] {
            if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
        }));
    }
}

// The effect started in OnShowEnd is cancelled as hiding begins, so it does not play on over the
// closing window.
void UIExitFromGame::OnHideBegin() {
    if (_openFx) _openFx->CancelFx();
}

} // namespace Tessel::Aeonfold::UI
