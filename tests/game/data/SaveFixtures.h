#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/GameData.h"
#include "game/data/UserSettingsData.h"
#include "tests/support/RecordBuilders.h"
#include "tests/support/TestRuntime.h"

namespace SaveFixtures {

using namespace Tessel::Aeonfold;
using namespace Tessel::Aeonfold::Data;

// What a freshly constructed record is stored as, written out by hand so that any change of the format shows.
inline const std::string FreshGameDataText =
    R"({"PlayerNameRx":{"Value":null},"ExperienceRx":{"Value":0},"LevelRx":{"Value":0},)"
    R"("LastOpenedCivRx":{"Value":0},"AllResourcesAmountRx":{"Value":0},"ViewedPrivacyNoticeRx":{"Value":false},)"
    R"("LastPlayTimeRx":{"Value":0},"CivilizationsRx":[],"BuildingsRx":[],"HousesRx":[],"HumansRx":[],)"
    R"("AppVersion":{"Value":null},"UnfocusedBonusTimeRx":{"Value":0},"BonusTimerLeftRx":{"Value":0},)"
    R"("TutorialDataRx":{"Value":null},"LastPlayWallTimeRx":{"Value":0},"LastPlayBootIdRx":{"Value":null},)"
    R"("UnclaimedOfflineBonusRx":{"Value":0},"UnclaimedStormRewardRx":{"Value":false}})";

inline const std::string FreshSettingsText =
    R"({"MusicRx":{"Value":true},"SoundRx":{"Value":true},"VibrationRx":{"Value":true}})";

using Aeon::Testing::Records::Building;
using Aeon::Testing::Records::Civ;
using Aeon::Testing::Records::House;
using Aeon::Testing::Records::Human;

// A record in which no field holds its default, numbers that have no short exact form included, and whose
// collections are in an order no sorting would produce.
inline void FillEveryField(GameData& data) {
    data.PlayerNameRx.SetValue("Pl\"ay\\er \xC3\xA9\xE4\xB8\xAD\n");
    data.ExperienceRx.SetValue(123456789.123);
    data.LevelRx.SetValue(37);
    data.LastOpenedCivRx.SetValue(8);
    data.AllResourcesAmountRx.SetValue(0.1);
    data.ViewedPrivacyNoticeRx.SetValue(true);
    data.LastPlayTimeRx.SetValue(0.1f);
    data.CivilizationsRx.Add(Civ(Civilizations::Arabs, 3, 2));
    data.CivilizationsRx.Add(Civ(Civilizations::CroMagnons, 25, 4));
    data.CivilizationsRx.Add(Civ(Civilizations::Indians, 1, 0));
    data.BuildingsRx.Add(Building(Civilizations::Romans, Buildings::Upper, 12, 1));
    data.BuildingsRx.Add(Building(Civilizations::Vikings, Buildings::Bottom, 7, 3));
    data.HousesRx.Add(House(Civilizations::Chinese, Houses::Right, 40));
    data.HousesRx.Add(House(Civilizations::Aztecs, Houses::Left, 2));
    data.HousesRx.Add(House(Civilizations::Egyptians, Houses::Center, 9));
    data.HumansRx.Add(Human(Humans::Bottom, Civilizations::Chinese, Houses::Right, 11));
    data.HumansRx.Add(Human(Humans::Upper, Civilizations::Aztecs, Houses::Left, 5));
    data.HumansRx.Add(Human(Humans::None, Civilizations::None, Houses::None, -1));
    data.UnfocusedBonusTimeRx.SetValue(16777216.0f);
    data.BonusTimerLeftRx.SetValue(3.4028235e38f);
    auto tutorial = std::make_shared<TutorialData>();
    tutorial->tutorialStage = 12;
    tutorial->tutorialIsCompleted = true;
    tutorial->completedStages = std::make_shared<std::vector<int>>(std::vector<int>{3, 1, 2});
    data.TutorialDataRx.SetValue(tutorial);
    data.LastPlayWallTimeRx.SetValue(1767225600.125);
    data.LastPlayBootIdRx.SetValue("3f2b9c1e-7a41-4d8e-9b0f-2c6d5e4a1b07");
    data.UnclaimedOfflineBonusRx.SetValue(1234567.25);
    data.UnclaimedStormRewardRx.SetValue(true);
}

inline void ExpectSameGameData(const GameData& expected, const GameData& actual) {
    EXPECT_EQ(expected.PlayerNameRx.Value(), actual.PlayerNameRx.Value());
    EXPECT_EQ(expected.ExperienceRx.Value(), actual.ExperienceRx.Value());
    EXPECT_EQ(expected.LevelRx.Value(), actual.LevelRx.Value());
    EXPECT_EQ(expected.LastOpenedCivRx.Value(), actual.LastOpenedCivRx.Value());
    EXPECT_EQ(expected.AllResourcesAmountRx.Value(), actual.AllResourcesAmountRx.Value());
    EXPECT_EQ(expected.ViewedPrivacyNoticeRx.Value(), actual.ViewedPrivacyNoticeRx.Value());
    EXPECT_EQ(expected.LastPlayTimeRx.Value(), actual.LastPlayTimeRx.Value());
    EXPECT_EQ(expected.LastPlayWallTimeRx.Value(), actual.LastPlayWallTimeRx.Value());
    EXPECT_EQ(expected.LastPlayBootIdRx.Value(), actual.LastPlayBootIdRx.Value());
    EXPECT_EQ(expected.UnclaimedOfflineBonusRx.Value(), actual.UnclaimedOfflineBonusRx.Value());
    EXPECT_EQ(expected.UnclaimedStormRewardRx.Value(), actual.UnclaimedStormRewardRx.Value());
    ASSERT_EQ(expected.CivilizationsRx.Count(), actual.CivilizationsRx.Count());
    for (int i = 0; i < expected.CivilizationsRx.Count(); ++i) {
        SCOPED_TRACE("civilization " + std::to_string(i));
        EXPECT_EQ(expected.CivilizationsRx[i]->CivilizationTypeRx.Value(),
                  actual.CivilizationsRx[i]->CivilizationTypeRx.Value());
        EXPECT_EQ(expected.CivilizationsRx[i]->LevelRx.Value(), actual.CivilizationsRx[i]->LevelRx.Value());
        EXPECT_EQ(expected.CivilizationsRx[i]->PrestigeRx.Value(), actual.CivilizationsRx[i]->PrestigeRx.Value());
    }
    ASSERT_EQ(expected.BuildingsRx.Count(), actual.BuildingsRx.Count());
    for (int i = 0; i < expected.BuildingsRx.Count(); ++i) {
        SCOPED_TRACE("building " + std::to_string(i));
        EXPECT_EQ(expected.BuildingsRx[i]->CivilizationTypeRx.Value(),
                  actual.BuildingsRx[i]->CivilizationTypeRx.Value());
        EXPECT_EQ(expected.BuildingsRx[i]->BuildingTypeRx.Value(), actual.BuildingsRx[i]->BuildingTypeRx.Value());
        EXPECT_EQ(expected.BuildingsRx[i]->LevelRx.Value(), actual.BuildingsRx[i]->LevelRx.Value());
        EXPECT_EQ(expected.BuildingsRx[i]->PrestigeRx.Value(), actual.BuildingsRx[i]->PrestigeRx.Value());
    }
    ASSERT_EQ(expected.HousesRx.Count(), actual.HousesRx.Count());
    for (int i = 0; i < expected.HousesRx.Count(); ++i) {
        SCOPED_TRACE("house " + std::to_string(i));
        EXPECT_EQ(expected.HousesRx[i]->CivilizationTypeRx.Value(), actual.HousesRx[i]->CivilizationTypeRx.Value());
        EXPECT_EQ(expected.HousesRx[i]->HouseTypeRx.Value(), actual.HousesRx[i]->HouseTypeRx.Value());
        EXPECT_EQ(expected.HousesRx[i]->LevelRx.Value(), actual.HousesRx[i]->LevelRx.Value());
    }
    ASSERT_EQ(expected.HumansRx.Count(), actual.HumansRx.Count());
    for (int i = 0; i < expected.HumansRx.Count(); ++i) {
        SCOPED_TRACE("human " + std::to_string(i));
        EXPECT_EQ(expected.HumansRx[i]->HumanTypeRx.Value(), actual.HumansRx[i]->HumanTypeRx.Value());
        EXPECT_EQ(expected.HumansRx[i]->CivilizationTypeRx.Value(), actual.HumansRx[i]->CivilizationTypeRx.Value());
        EXPECT_EQ(expected.HumansRx[i]->HouseTypeRx.Value(), actual.HumansRx[i]->HouseTypeRx.Value());
        EXPECT_EQ(expected.HumansRx[i]->LevelRx.Value(), actual.HumansRx[i]->LevelRx.Value());
    }
    EXPECT_EQ(expected.UnfocusedBonusTimeRx.Value(), actual.UnfocusedBonusTimeRx.Value());
    EXPECT_EQ(expected.BonusTimerLeftRx.Value(), actual.BonusTimerLeftRx.Value());
    const std::shared_ptr<TutorialData>& wanted = expected.TutorialDataRx.Value();
    const std::shared_ptr<TutorialData>& got = actual.TutorialDataRx.Value();
    ASSERT_EQ(wanted == nullptr, got == nullptr);
    if (wanted) {
        EXPECT_EQ(wanted->tutorialStage, got->tutorialStage);
        EXPECT_EQ(wanted->tutorialIsCompleted, got->tutorialIsCompleted);
        ASSERT_EQ(wanted->completedStages == nullptr, got->completedStages == nullptr);
        if (wanted->completedStages) {
            EXPECT_EQ(*wanted->completedStages, *got->completedStages);
        }
    }
}

// True when the log holds exactly this line at this level.
inline bool HasLine(const Aeon::Testing::LogCapture& logs, Aeon::LogLevel level, const std::string& text) {
    for (const auto& line : logs.Lines()) {
        if (line.level == level && line.text == text) {
            return true;
        }
    }
    return false;
}

} // namespace SaveFixtures
