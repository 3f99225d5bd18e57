#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The privacy notice, shown once on the first start before the tutorial, with the world stopped until accepted.
class CUIPrivacyNotice : public Orvane::Common::Modules::UI::WindowContract<CUIPrivacyNotice> {};

} // namespace Tessel::Aeonfold::UI
