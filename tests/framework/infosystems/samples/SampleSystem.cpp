/*
 * Journals "setup" and "ready" on either side of an optional wait, then adds each info's step to
 * its value on every update. Registration ties the sample classes to names.
 */
#include "tests/framework/infosystems/samples/SampleSystem.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane::Common::InfoSystems::Samples {

Aeon::Async::Task SampleSystem::OnSystemEnable() {
    Journal.push_back("setup");
    if (SetupDelay > 0) co_await Aeon::Async::Seconds(SetupDelay);
    Journal.push_back("ready");
}

void SampleSystem::OnUpdate(InfoList& infos) {
    ++Frames;
    for (BaseInfo<>* info : infos) {
        // The cast is unchecked: it relies on the list holding only SampleInfo objects, this
        // system's declared class.
        auto* sample = static_cast<SampleInfo*>(info);
        sample->Value += sample->Step;
    }
}

void RegisterSampleComponents() {
    using Aeon::ComponentRegistry;
    ComponentRegistry::Register<SampleInfo>("SampleInfo");
    ComponentRegistry::Register<SampleTagInfo>("SampleTagInfo");
    ComponentRegistry::Register<SampleSystem>("SampleSystem");
    ComponentRegistry::Register<SampleWatcher>("SampleWatcher");
    ComponentRegistry::Register<SampleUpdatingWatcher>("SampleUpdatingWatcher");
}

} // namespace Orvane::Common::InfoSystems::Samples
