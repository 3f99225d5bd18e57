#pragma once
#include <string>
#include <vector>

#include "framework/infosystems/BaseSystem.h"
#include "tests/framework/infosystems/samples/SampleInfo.h"

namespace Orvane::Common::InfoSystems::Samples {

// Advances every registered SampleInfo by its step each frame, after an optional asynchronous set-up. It keeps a
// journal of what it was told, which is what the framework's tests read.
class SampleSystem : public BaseSystem<SampleInfo>, public ISystemWithUpdate {
public:
    double SetupDelay = 0;
    std::vector<std::string> Journal;
    int Frames = 0;

    void Fields(Aeon::FieldBinder& f) override { f("SetupDelay", SetupDelay); }

protected:
    Aeon::Async::Task OnSystemEnable() override;
    void OnSystemDisable() override { Journal.push_back("disabled"); }
    void OnInfoRegistered(SampleInfo* info) override { Journal.push_back("+" + info->GameObject().Name()); }
    void OnInfoRemoved(SampleInfo* info) override { Journal.push_back("-" + info->GameObject().Name()); }
    void OnUpdate(InfoList& infos) override;
};

// A system over two classes that only watches; it does not ask for frame calls unless told to.
class SampleWatcher : public BaseSystem<SampleInfo, SampleTagInfo> {
public:
    std::vector<std::string> Journal;
    std::vector<std::pair<size_t, size_t>> FrameLists;

protected:
    void OnInfoRegistered(SampleInfo* info) override { Journal.push_back("+info " + info->GameObject().Name()); }
    void OnInfoRegistered(SampleTagInfo* info) override { Journal.push_back("+tag " + info->GameObject().Name()); }
    void OnInfoRemoved(SampleInfo* info) override { Journal.push_back("-info " + info->GameObject().Name()); }
    void OnInfoRemoved(SampleTagInfo* info) override { Journal.push_back("-tag " + info->GameObject().Name()); }
    void OnUpdate(InfoList& infos, InfoList& tags) override { FrameLists.emplace_back(infos.size(), tags.size()); }
};

// The same watcher with frame calls.
class SampleUpdatingWatcher : public SampleWatcher, public ISystemWithUpdate {};

// Makes the samples known to the prefab loader by their class names.
void RegisterSampleComponents();

} // namespace Orvane::Common::InfoSystems::Samples
