#pragma once
#include <memory>

#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

namespace Components {
class CivilizationInfo;
}

// The game-wide contract of MGame.
class CGame : public Orvane::Common::Contract<CGame> {
public:
    class CScenarios : public Orvane::Common::Contract<CScenarios> {
    public:
        Aeon::Rx::ReactiveCommand<> StartGame;
    };

    std::shared_ptr<CScenarios> Scenarios;
    // Activates (true) or deactivates the holder of the four entity systems.
    Aeon::Rx::ReactiveCommand<bool> EnableSystems;
    // Activates or deactivates the holder of the world.
    Aeon::Rx::ReactiveCommand<bool> EnableWorld;
    // True once the buildings, civilizations, houses and humans systems are all initialized.
    Aeon::Rx::ReadOnlyReactiveProperty<bool> SystemsIsInitialized;
    // The highest unlocked civilization; written by the civilizations system.
    Aeon::Rx::ReactiveProperty<Components::CivilizationInfo*> HigherCivilization{nullptr};
    // The total income per second; written by the humans system.
    Aeon::Rx::ReactiveProperty<float> TotalResourcesPerSec{0.0f};

    void Initialize() override { Scenarios = GetSub<CScenarios>(""); }
};

} // namespace Tessel::Aeonfold
