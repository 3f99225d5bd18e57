#pragma once
#include <string>
#include <vector>

namespace Aeon {
class Scene;
}

namespace Tessel::Aeonfold::Components {
class CivilizationInfo;
class BuildingInfo;
class HouseInfo;
class HumanInfo;
} // namespace Tessel::Aeonfold::Components

namespace Tessel::Aeonfold::Bot {

// Something the player can buy or advance next, read off the live world and its tables: what a player sees on
// the lock panels and in the windows.
struct Goal {
    enum class Kind {
        UnlockCivilization,
        UpgradeTownHall,
        AdvanceTownHall,
        UnlockBuilding,
        UpgradeBuilding,
        AdvanceBuilding,
        UnlockHouse,
        UpgradeHouse,
        UnlockHuman,
        UpgradeHuman,
    };
    Kind kind = Kind::UpgradeHuman;
    Components::CivilizationInfo* civilization = nullptr;
    Components::BuildingInfo* building = nullptr;
    Components::HouseInfo* house = nullptr;
    Components::HumanInfo* human = nullptr;
    double price = 0;      // 0 for the free stage advances and house upgrades
    int requiredLevel = 0; // player level it needs
    double gainPerSec = 0; // estimated rise of the income per second
    // Seconds of the new income that pay the price back; free goals and openings of a new civilization first.
    double Payback() const;
    std::string Label() const;
    static const char* KindName(Kind kind);
};

// The world's entities, found once: the scene's layout does not change while it plays.
struct World {
    std::vector<Components::CivilizationInfo*> civilizations;
    std::vector<Components::BuildingInfo*> buildings;
    std::vector<Components::HouseInfo*> houses;
    std::vector<Components::HumanInfo*> humans;
    static World Find(const Aeon::Scene& scene);
};

// Every goal of the world that can be had now or after more levels, in the world's order.
void CollectGoals(const World& world, std::vector<Goal>& out);

} // namespace Tessel::Aeonfold::Bot
