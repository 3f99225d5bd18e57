#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "game/data/HumanData.h"
#include "game/systems/EntitySystem.h"

namespace Tessel::Aeonfold {
class CUserData;
class CGame;
class CRuler;
class CBird;
class CBonusX2;
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {
class HumanInfo;
}

namespace Tessel::Aeonfold::Systems {

// Binds every human to its saved record, creates the record when the human is bought, computes what each trip
// pays and pays it through the house, starts the human walking and queues it again after each trip, keeps the
// game-wide income per second and each human's affordability, and sorts the humans' drawing order.
class SHumans : public EntitySystem {
public:
    const Aeon::Rx::ReactiveCollection<Components::HumanInfo*>& HumanInfos() const { return _humanInfos; }
    void BindInfo(Components::HumanInfo& info, std::shared_ptr<Data::HumanData> record);
    // The sum of the bought humans' income per second, each times its civilization's building factor.
    void CalculateTotalIncome();
    // What the current trip pays: the trip's income times the building factor, doubled while the booster runs.
    void UpdateCurrentIncome(Components::HumanInfo& info);
    // The human farthest from its town hall is drawn in front.
    void UpdateHumansRenderOrder();

private:
    Aeon::Async::Task StartUp() override;
    std::shared_ptr<Data::HumanData> FindRecord(const Components::HumanInfo& info) const;
    void OnLocked(Components::HumanInfo& info);
    void OnUnlocked(Components::HumanInfo& info, const std::shared_ptr<Data::HumanData>& record);
    void UpdateAffordability(Components::HumanInfo& info, double resources);

    Aeon::Rx::ReactiveCollection<Components::HumanInfo*> _humanInfos;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<CRuler> _ruler;
    std::shared_ptr<CBird> _bird;
    std::shared_ptr<CBonusX2> _bonusX2;
    // Kept from sort to sort in the order of the last one, so that sorting neither allocates nor starts over.
    struct SortEntry {
        Components::HumanInfo* human;
        float distance;
        int worldIndex;
    };
    std::vector<SortEntry> _sortScratch;
};

} // namespace Tessel::Aeonfold::Systems
