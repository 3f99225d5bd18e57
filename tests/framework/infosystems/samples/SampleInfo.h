#pragma once
#include "engine/core/FieldBinder.h"
#include "framework/infosystems/Infos.h"

namespace Orvane::Common::InfoSystems::Samples {

// The framework's sample entity: a counter that a sample system advances every frame. It can wait before joining
// the registry, to show how infos wait for what they need.
class SampleInfo : public BaseInfo<SampleInfo> {
public:
    int Value = 0;
    int Step = 1;
    // Seconds of game time to wait before joining the registry (0: joins during its enabling).
    double JoinDelay = 0;

    void Fields(Aeon::FieldBinder& f) override {
        f("Value", Value);
        f("Step", Step);
        f("JoinDelay", JoinDelay);
    }

protected:
    Aeon::Async::Task OnInfoEnable() override;
};

// A second sample kind, for systems over two classes.
class SampleTagInfo : public BaseInfo<SampleTagInfo> {
public:
    std::string Tag;
    void Fields(Aeon::FieldBinder& f) override { f("Tag", Tag); }
};

} // namespace Orvane::Common::InfoSystems::Samples
