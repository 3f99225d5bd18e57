#pragma once
#include <vector>

#include "engine/async/Task.h"
#include "engine/rx/Observable.h"
#include "framework/container/Scenario.h"

namespace Tessel::Aeonfold::Scenarios {

// Activates the systems, then the world, and starts the background music once the sound manager is there.
class StartGameScenario : public Orvane::Common::Scenario<Aeon::Rx::Unit> {
public:
    ~StartGameScenario() override;
    void Run(const Aeon::Rx::Unit& args) override;

private:
    Aeon::Async::Task RunAsync();
    std::vector<Aeon::Async::Task> _running;
};

} // namespace Tessel::Aeonfold::Scenarios
