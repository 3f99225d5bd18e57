/*
 * Holds up enabling for JoinDelay seconds; zero or less finishes without suspending.
 */
#include "tests/framework/infosystems/samples/SampleInfo.h"

namespace Orvane::Common::InfoSystems::Samples {

Aeon::Async::Task SampleInfo::OnInfoEnable() {
    if (JoinDelay > 0) co_await Aeon::Async::Seconds(JoinDelay);
}

} // namespace Orvane::Common::InfoSystems::Samples
