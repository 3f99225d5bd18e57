#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The exit confirmation, asked when the player presses the back key on the main screen.
class CUIExitFromGame : public Orvane::Common::Modules::UI::WindowContract<CUIExitFromGame> {};

} // namespace Tessel::Aeonfold::UI
