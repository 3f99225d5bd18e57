#pragma once
#include <string>

#include "game/Enums.h"

namespace Tessel::Aeonfold::Analytics {

// Reports the player's actions to the Gamepulse service (the "gamepulse" analytics sink). Each method sends exactly
// one report and returns; none reads game state beyond its arguments.
class GamepulseHelper {
public:
    // When on, every report is also written to the log as "GMP <event> <key>=<value>...".
    static inline bool LogToConsole = false;

    // One numbering for all buildings of a civilization.
    static constexpr int MainBuildingId = 7;
    // Houses Left, Center, Right -> 1, 2, 3; any other value -> 0.
    static int GetBuildingIdFromHouseType(Houses houseType);
    // Buildings Bottom, Center, Upper -> 4, 5, 6; any other value -> 0.
    static int GetBuildingIdFromBuildingType(Buildings buildingType);
    // "<house>_<human>", each part "1", "2" or "3" for the types 0, 1, 2 and empty for any other value.
    static std::string GetHumanIdFromTypes(Houses houseType, Humans humanType);

    // The service's own level-up event.
    static constexpr const char* LevelUpEvent = "level_up";

    struct Track {
        static void PlayerLeveledUp(int level);
        static void PassedTutorialStep(int step_id);
        static void UnlockedNewCivilization(int civ_id);
        static void UnlockedNewBuilding(int civ_id, Buildings buildingType);
        static void UnlockedNewBuilding(int civ_id, int building_id);
        static void UnlockedNewHouse(int civ_id, Houses houseType);
        static void UpgradeBuilding(int civ_id, Buildings buildingType, int level);
        static void UpgradeBuilding(int civ_id, int building_id, int level);
        static void UpgradeMainBuilding(int civ_id, int level);
        static void UnlockedNewHuman(int civ_id, Houses houseType, Humans humanType);
        static void UnlockedNewHuman(int civ_id, const std::string& human_id);
        static void UpgradeHuman(int civ_id, Houses houseType, Humans humanType, int level);
        static void UpgradeHuman(int civ_id, const std::string& human_id, int level);
        static void ResetBuilding(int civ_id, Buildings buildingType, bool byCurrency);
        static void ResetBuilding(int civ_id, int building_id, bool byCurrency);
        static void ResetHouse(int civ_id, Houses houseType, bool byCurrency);
        static void ResetHouse(int civ_id, int house_id, bool byCurrency);
        static void ResetMainBuilding(int civ_id, bool byCurrency);
        static void ActivatedX2BonusFor5();
        static void ActivatedX2BonusFor15();
        static void ActivatedRulerBonus();
        static void ActivatedBirdBonus();
        static void RemovedStormDebuff();
        static void PlayerGetStormRewardX2();
        static void ActivateX2Offline();
        static void ActivateX2LevelUp();
        static void Player1LevelTapRoad();
        static void Player1LevelTapAnimal();
        static void Player1LevelOpenHut();
        static void Player1LevelOpenCave();
    };
};

} // namespace Tessel::Aeonfold::Analytics
