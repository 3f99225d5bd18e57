#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "game/data/BuildingData.h"
#include "game/systems/EntitySystem.h"

namespace Tessel::Aeonfold {
class CUserData;
}

namespace Tessel::Aeonfold::Components {
class BuildingInfo;
class CivilizationInfo;
} // namespace Tessel::Aeonfold::Components

namespace Tessel::Aeonfold::Systems {

// Binds every building to its saved record, creates the record when the building is bought, writes later level
// and stage changes back, and keeps each civilization's building factor: the product of the factors of its
// bought buildings.
class SBuildings : public EntitySystem {
public:
    const Aeon::Rx::ReactiveCollection<Components::BuildingInfo*>& BuildingInfos() const { return _buildingInfos; }
    void BindBuildingInfo(Components::BuildingInfo& info, std::shared_ptr<Data::BuildingData> record);
    // Multiplies the factors of the civilization's bought buildings into its BuildingsMultiplier.
    void UpdateCivilizationMultiplier(Components::CivilizationInfo& civilization);

private:
    Aeon::Async::Task StartUp() override;
    std::shared_ptr<Data::BuildingData> FindRecord(const Components::BuildingInfo& info) const;
    void OpenBuildingWindow(Components::BuildingInfo& info);

    Aeon::Rx::ReactiveCollection<Components::BuildingInfo*> _buildingInfos;
    std::shared_ptr<CUserData> _userData;
};

} // namespace Tessel::Aeonfold::Systems
