/*
 * Translates typed game actions into named events with a small set of parameters and hands them to
 * SendAnalyticsReport for the "gamepulse" sink. The overloads that take enums first turn them into
 * the service's ids and then call the overload that takes the id, so an action is still reported
 * once. Houses, buildings and the main building share one number range, sent as "build_id".
 * Nothing is kept between calls except the LogToConsole switch.
 */
#include "game/analytics/GamepulseHelper.h"

#include "game/analytics/AnalyticsReport.h"

namespace Tessel::Aeonfold::Analytics {

using Aeon::Services::AnalyticsParameters;

namespace {

// The common exit of all events here. LogToConsole is read on each call, so a change takes effect
// from the next report.
void Send(const char* eventName, AnalyticsParameters parameters = {}) {
    SendAnalyticsReport("gamepulse", "GMP ", GamepulseHelper::LogToConsole, eventName, std::move(parameters));
}

// The explicit int64_t picks the integer form of the parameter value instead of leaving the choice
// to a conversion.
AnalyticsParameters CivAndBuilding(int civ_id, int building_id) {
    return {{"civ_id", int64_t{civ_id}}, {"build_id", int64_t{building_id}}};
}

AnalyticsParameters CivAndHuman(int civ_id, const std::string& human_id) {
    return {{"civ_id", int64_t{civ_id}}, {"human_id", human_id}};
}

// Buildings and houses share these two names; the "build_id" sent along tells which of them was
// reset.
const char* ResetEvent(bool byCurrency) {
    return byCurrency ? "BUILDING_RESET_PEARL" : "BUILDING_RESET";
}

// "1", "2", "3" for the types 0, 1, 2; empty for anything else.
std::string HumanIdPart(int type) {
    return type >= 0 && type <= 2 ? std::to_string(type + 1) : std::string();
}

} // namespace

// The numbers end at 3 because GetBuildingIdFromBuildingType goes on from 4 and MainBuildingId is
// 7. Changing one range must not make it overlap another, or different places would report the
// same "build_id".
int GamepulseHelper::GetBuildingIdFromHouseType(Houses houseType) {
    switch (houseType) {
    case Houses::Left:
        return 1;
    case Houses::Center:
        return 2;
    case Houses::Right:
        return 3;
    default:
        return 0;
    }
}

int GamepulseHelper::GetBuildingIdFromBuildingType(Buildings buildingType) {
    switch (buildingType) {
    case Buildings::Bottom:
        return 4;
    case Buildings::Center:
        return 5;
    case Buildings::Upper:
        return 6;
    default:
        return 0;
    }
}

// The casts rely on the numeric order of the enums: house value 0 with human value 2 gives "1_3".
// The underscore is written even when a part is empty, so an unknown house with human value 0
// gives "_1".
std::string GamepulseHelper::GetHumanIdFromTypes(Houses houseType, Humans humanType) {
    return HumanIdPart(static_cast<int>(houseType)) + "_" + HumanIdPart(static_cast<int>(humanType));
}

void GamepulseHelper::Track::PlayerLeveledUp(int level) {
    Send(LevelUpEvent, {{"level", int64_t{level}}});
}

void GamepulseHelper::Track::PassedTutorialStep(int step_id) {
    Send("TUTORIAL_STEP", {{"id", int64_t{step_id}}});
}

void GamepulseHelper::Track::UnlockedNewCivilization(int civ_id) {
    Send("NEW_CIVILIZATION", {{"id", int64_t{civ_id}}});
}

// An unknown building type is not held back: it is reported with "build_id" 0.
void GamepulseHelper::Track::UnlockedNewBuilding(int civ_id, Buildings buildingType) {
    UnlockedNewBuilding(civ_id, GetBuildingIdFromBuildingType(buildingType));
}

void GamepulseHelper::Track::UnlockedNewBuilding(int civ_id, int building_id) {
    Send("NEW_BUILDING", CivAndBuilding(civ_id, building_id));
}

// A house goes out under the same event as a building, told apart by its number: Houses::Right in
// civilization 2 sends civ_id 2 and build_id 3.
void GamepulseHelper::Track::UnlockedNewHouse(int civ_id, Houses houseType) {
    Send("NEW_BUILDING", CivAndBuilding(civ_id, GetBuildingIdFromHouseType(houseType)));
}

void GamepulseHelper::Track::UpgradeBuilding(int civ_id, Buildings buildingType, int level) {
    UpgradeBuilding(civ_id, GetBuildingIdFromBuildingType(buildingType), level);
}

// Starts from the shared pair of ids and adds the level under its own key, so the report carries
// three parameters.
void GamepulseHelper::Track::UpgradeBuilding(int civ_id, int building_id, int level) {
    AnalyticsParameters parameters = CivAndBuilding(civ_id, building_id);
    parameters["level"] = int64_t{level};
    Send("BUILDING_UPDATE", std::move(parameters));
}

// Uses the fixed id instead of an enum: civilization 1 at level 4 sends BUILDING_UPDATE with
// civ_id 1, build_id 7 and level 4.
void GamepulseHelper::Track::UpgradeMainBuilding(int civ_id, int level) {
    UpgradeBuilding(civ_id, MainBuildingId, level);
}

void GamepulseHelper::Track::UnlockedNewHuman(int civ_id, Houses houseType, Humans humanType) {
    UnlockedNewHuman(civ_id, GetHumanIdFromTypes(houseType, humanType));
}

// The id is sent as given, so callers of this overload must supply the form that
// GetHumanIdFromTypes builds.
void GamepulseHelper::Track::UnlockedNewHuman(int civ_id, const std::string& human_id) {
    Send("NEW_HUMAN", CivAndHuman(civ_id, human_id));
}

void GamepulseHelper::Track::UpgradeHuman(int civ_id, Houses houseType, Humans humanType, int level) {
    UpgradeHuman(civ_id, GetHumanIdFromTypes(houseType, humanType), level);
}

void GamepulseHelper::Track::UpgradeHuman(int civ_id, const std::string& human_id, int level) {
    AnalyticsParameters parameters = CivAndHuman(civ_id, human_id);
    parameters["level"] = int64_t{level};
    Send("HUMAN_UPDATE", std::move(parameters));
}

void GamepulseHelper::Track::ResetBuilding(int civ_id, Buildings buildingType, bool byCurrency) {
    ResetBuilding(civ_id, GetBuildingIdFromBuildingType(buildingType), byCurrency);
}

void GamepulseHelper::Track::ResetBuilding(int civ_id, int building_id, bool byCurrency) {
    Send(ResetEvent(byCurrency), CivAndBuilding(civ_id, building_id));
}

void GamepulseHelper::Track::ResetHouse(int civ_id, Houses houseType, bool byCurrency) {
    ResetHouse(civ_id, GetBuildingIdFromHouseType(houseType), byCurrency);
}

// The house_id must already be in the shared numbering, 1 to 3 for houses; a raw enum value would
// be sent unconverted.
void GamepulseHelper::Track::ResetHouse(int civ_id, int house_id, bool byCurrency) {
    Send(ResetEvent(byCurrency), CivAndBuilding(civ_id, house_id));
}

void GamepulseHelper::Track::ResetMainBuilding(int civ_id, bool byCurrency) {
    ResetBuilding(civ_id, MainBuildingId, byCurrency);
}

// From here on the event name carries the whole message, and the reports have no parameters.
void GamepulseHelper::Track::ActivatedX2BonusFor5() {
    Send("ACTIVATE_BOOSTER_X2_5_MIN");
}
void GamepulseHelper::Track::ActivatedX2BonusFor15() {
    Send("ACTIVATE_BOOSTER_X2_15_MIN");
}
void GamepulseHelper::Track::ActivatedRulerBonus() {
    Send("ACTIVATE_BOOSTER_KING");
}
void GamepulseHelper::Track::ActivatedBirdBonus() {
    Send("ACTIVATE_BOOSTER_BIRD");
}
void GamepulseHelper::Track::RemovedStormDebuff() {
    Send("REMOVE_STORM_DEBAFF");
}
void GamepulseHelper::Track::PlayerGetStormRewardX2() {
    Send("PLAYER_GET_STORM_X2");
}
void GamepulseHelper::Track::ActivateX2Offline() {
    Send("ACTIVATE_X2_OFFLINE");
}
void GamepulseHelper::Track::ActivateX2LevelUp() {
    Send("ACTIVATE_X2_LVL_UP");
}
// Nothing in this and the next three methods checks the player's level; the caller has to decide
// when the event applies.
void GamepulseHelper::Track::Player1LevelTapRoad() {
    Send("PLAYER_1_LEVEL_TAP_ROAD");
}
void GamepulseHelper::Track::Player1LevelTapAnimal() {
    Send("PLAYER_1_LEVEL_TAP_ANIMAL");
}
void GamepulseHelper::Track::Player1LevelOpenHut() {
    Send("PLAYER_1_LEVEL_OPEN_HUT");
}
void GamepulseHelper::Track::Player1LevelOpenCave() {
    Send("PLAYER_1_LEVEL_OPEN_CAVE");
}

} // namespace Tessel::Aeonfold::Analytics
