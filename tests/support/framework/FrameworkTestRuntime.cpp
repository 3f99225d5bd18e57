/*
 * Clears the framework's static state before and after a test's runtime, so that what one test
 * leaves there does not reach the next.
 */
#include "tests/support/framework/FrameworkTestRuntime.h"

#include "framework/FrameworkComponents.h"
#include "framework/container/Contract.h"
#include "framework/infosystems/Infos.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/UIManagerX.h"

namespace Aeon::Testing {

void FrameworkTestRuntime::ResetFrameworkState() {
    Orvane::Common::Modules::Modules::All.Dispose();
    Orvane::Common::Modules::UI::UIManagerX::Windows.Dispose();
    Orvane::Common::Contract<>::ResetAllForTests();
    Orvane::Common::InfoSystems::SystemImplementation::Infos::ResetForTests();
    Orvane::Common::Misc::EventManager::ResetForTests();
}

FrameworkTestRuntime::FrameworkTestRuntime() {
    // The base class has been constructed by now. The reset comes before the registration, so the
    // component types are registered against cleared state.
    ResetFrameworkState();
    Orvane::Common::RegisterFrameworkComponents();
}

FrameworkTestRuntime::~FrameworkTestRuntime() {
    // The base destructor runs only after this body, so the runtime is ended here explicitly,
    // ahead of the reset.
    EndRuntime();
    ResetFrameworkState();
}

} // namespace Aeon::Testing
