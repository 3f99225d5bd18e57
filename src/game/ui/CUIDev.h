#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The developer window (the main screen's developer button opens it, in developer builds only).
class CUIDev : public Orvane::Common::Modules::UI::WindowContract<CUIDev> {};

} // namespace Tessel::Aeonfold::UI
