#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "game/data/CivilizationData.h"
#include "game/systems/EntitySystem.h"

namespace Tessel::Aeonfold {
class CUserData;
class CGame;
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {
class CivilizationInfo;
}

namespace Tessel::Aeonfold::Systems {

// Binds every civilization to its saved record: restores the town hall's level and stage, creates the record when
// a civilization is unlocked and writes every later change back, publishes the highest unlocked civilization and
// asks the camera to scroll to the next civilization when the player reaches its unlock level.
class SCivilizations : public EntitySystem {
public:
    const Aeon::Rx::ReactiveCollection<Components::CivilizationInfo*>& CivilizationInfos() const {
        return _civilizationInfos;
    }
    void BindCivilizationInfo(Components::CivilizationInfo& info, std::shared_ptr<Data::CivilizationData> record);

private:
    Aeon::Async::Task StartUp() override;
    std::shared_ptr<Data::CivilizationData> FindRecord(const Components::CivilizationInfo& info) const;
    void OpenTownHall(Components::CivilizationInfo& info);
    void ScrollToNextCivilization(int playerLevel);

    Aeon::Rx::ReactiveCollection<Components::CivilizationInfo*> _civilizationInfos;
    std::shared_ptr<CUserData> _userData;
};

} // namespace Tessel::Aeonfold::Systems
