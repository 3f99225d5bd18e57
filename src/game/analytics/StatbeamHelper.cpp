/*
 * Sends a smaller set of player actions to the "statbeam" sink through SendAnalyticsReport.
 * Actions tied to a civilization carry only its id, without building, house, human or level, while
 * boosters and rewards are a bare event name. A level-up is the exception, sent as a step of a
 * profile counter.
 */
#include "game/analytics/StatbeamHelper.h"

#include "game/analytics/AnalyticsReport.h"

namespace Tessel::Aeonfold::Analytics {

using Aeon::Services::AnalyticsParameters;

namespace {

void Send(const char* eventName, AnalyticsParameters parameters = {}) {
    SendAnalyticsReport("statbeam", "SBM ", StatbeamHelper::LogToConsole, eventName, std::move(parameters));
}

// Keeps the parameter key the same for all civilization events, so they differ by event name
// alone.
void SendForCivilization(const char* eventName, int civ_id) {
    Send(eventName, {{"id", int64_t{civ_id}}});
}

} // namespace

// Must be called once for each level gained: a single call for a jump from level 3 to 5 would
// raise the counter by only one.
void StatbeamHelper::Track::PlayerLeveledUp(int /*level*/) {
    // The service keeps the level as a profile counter: one level up is one step of it, whatever the new level.
    Send(ProfileReportEvent, {{"counter", std::string(LevelCounter)}, {"increment", int64_t{1}}});
}

void StatbeamHelper::Track::UnlockedNewCivilization(int civ_id) {
    SendForCivilization("Player_unlock_civilization", civ_id);
}
void StatbeamHelper::Track::UpgradeBuilding(int civ_id) {
    SendForCivilization("Player_upgrade_building", civ_id);
}
void StatbeamHelper::Track::ResetBuilding(int civ_id) {
    SendForCivilization("Player_reset_building", civ_id);
}
void StatbeamHelper::Track::ResetHouse(int civ_id) {
    SendForCivilization("Player_reset_hut", civ_id);
}
void StatbeamHelper::Track::UpgradeHuman(int civ_id) {
    SendForCivilization("Player_upgrade_human", civ_id);
}
void StatbeamHelper::Track::UnlockHuman(int civ_id) {
    SendForCivilization("Player_unlock_human", civ_id);
}
void StatbeamHelper::Track::ActivatedX2BonusFor5() {
    Send("Booster_5min_active");
}
void StatbeamHelper::Track::ActivatedX2BonusFor15() {
    Send("Booster_15min_active");
}
void StatbeamHelper::Track::ActivatedRulerBonus() {
    Send("Bonus_Alfa_activated");
}
void StatbeamHelper::Track::ActivatedBirdBonus() {
    Send("Bonus_Bird_activated");
}
void StatbeamHelper::Track::GotOfflineBonusX2() {
    Send("Player_get_offline_x2");
}
void StatbeamHelper::Track::GotLevelBonusX2() {
    Send("Player_get_level_x2");
}
void StatbeamHelper::Track::PlayerGetStormRewardX2() {
    Send("PLAYER_GET_STORM_X2");
}

} // namespace Tessel::Aeonfold::Analytics
