#pragma once

namespace Tessel::Aeonfold::Analytics {

// Reports the player's actions to the Statbeam service (the "statbeam" analytics sink). The "id" parameter is
// always the civilization's order number. Each method sends exactly one report and returns.
class StatbeamHelper {
public:
    // When on, every report is also written to the log as "SBM <event> <key>=<value>...".
    static inline bool LogToConsole = false;

    // A level-up is no event of its own: it raises the profile counter "Level" by one and reports the profile.
    static constexpr const char* ProfileReportEvent = "user_profile";
    static constexpr const char* LevelCounter = "Level";

    struct Track {
        static void PlayerLeveledUp(int level);
        static void UnlockedNewCivilization(int civ_id);
        static void UpgradeBuilding(int civ_id);
        static void ResetBuilding(int civ_id);
        static void ResetHouse(int civ_id);
        static void UpgradeHuman(int civ_id);
        static void UnlockHuman(int civ_id);
        static void ActivatedX2BonusFor5();
        static void ActivatedX2BonusFor15();
        static void ActivatedRulerBonus();
        static void ActivatedBirdBonus();
        static void GotOfflineBonusX2();
        static void GotLevelBonusX2();
        static void PlayerGetStormRewardX2();
    };
};

} // namespace Tessel::Aeonfold::Analytics
