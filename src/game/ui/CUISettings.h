#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The settings window: sound, music and vibration switches and the two links (the main screen's settings button opens
// it).
class CUISettings : public Orvane::Common::Modules::UI::WindowContract<CUISettings> {};

} // namespace Tessel::Aeonfold::UI
