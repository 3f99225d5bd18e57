#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "game/data/HouseData.h"
#include "game/systems/EntitySystem.h"

namespace Tessel::Aeonfold {
class CUserData;
}

namespace Tessel::Aeonfold::Components {
class HouseInfo;
}

namespace Tessel::Aeonfold::Systems {

// Binds every house to its saved record, creates the record when the house is bought (the Left house comes with
// its civilization), writes level changes back, pays the income its humans deliver, tracks whether the house can
// be upgraded and counts the humans the player can afford to upgrade.
class SHouses : public EntitySystem {
public:
    const Aeon::Rx::ReactiveCollection<Components::HouseInfo*>& HouseInfos() const { return _houseInfos; }
    void BindHouseInfo(Components::HouseInfo& info, std::shared_ptr<Data::HouseData> record);
    // Recounts the house's humans whose next level the player can afford.
    void HumanCountReadyForUpgrade(Components::HouseInfo& house);
    // Whether all three humans stand at the cap of the house's level.
    void UpdateUpgradeReadiness(Components::HouseInfo& house);

private:
    Aeon::Async::Task StartUp() override;
    std::shared_ptr<Data::HouseData> FindRecord(const Components::HouseInfo& info) const;
    void OpenHouseWindow(Components::HouseInfo& info);

    Aeon::Rx::ReactiveCollection<Components::HouseInfo*> _houseInfos;
    std::shared_ptr<CUserData> _userData;
};

} // namespace Tessel::Aeonfold::Systems
