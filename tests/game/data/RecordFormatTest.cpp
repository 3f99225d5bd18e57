// The text form of the saved records: what is written, and what reading takes back from a text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/managers/MSave.h"
#include "tests/game/data/SaveFixtures.h"

namespace {

using namespace SaveFixtures;
using Aeon::LogLevel;
using Tessel::Aeonfold::Managers::MSave;

// Pins down the exact text MSave stores for a record and what it takes back from a given text.
// Tests of writing fill a record, save it and compare the stored text; tests of reading put a text
// into the store and inspect the loaded record, the log and the store. Several go both ways, since
// a saved record must load with the same values. The in-memory store and the log belong to the
// fixture's runtime and start anew for each test.
class RecordFormatTest : public ::testing::Test {
protected:
    Aeon::Testing::TestRuntime rt;

    Aeon::Storage::MemoryKeyValueStore& Store() { return rt.Fakes().store; }
    std::string Stored(std::string_view key) { return Store().Get(key).value_or("<missing>"); }
};

TEST_F(RecordFormatTest, RecordsAreWrittenCompactInFieldOrderWithValueWrappers) {
    const GameData fresh;
    const UserSettingsData settings;
    MSave::SaveGameData(fresh);
    MSave::SaveSettings(settings);
    EXPECT_EQ(Stored("GameData"), FreshGameDataText);
    EXPECT_EQ(Stored("SettingsData"), FreshSettingsText);

    // The state the progress manager gives a first start: nested records, a tutorial without a stage list.
    GameData firstRun;
    // A new TutorialData has no stage list, which must be written as null and not as an empty
    // array.
    firstRun.TutorialDataRx.SetValue(std::make_shared<TutorialData>());
    firstRun.PlayerNameRx.SetValue("Player");
    firstRun.LevelRx.SetValue(1);
    firstRun.LastOpenedCivRx.SetValue(1);
    firstRun.AllResourcesAmountRx.SetValue(1);
    // Enumerations are stored as their numbers: CroMagnons, Left and Upper all appear as 0 in the
    // text below. Changing the order of their values would change the meaning of existing saves.
    firstRun.CivilizationsRx.Add(Civ(Civilizations::CroMagnons, 1, 1));
    firstRun.HousesRx.Add(House(Civilizations::CroMagnons, Houses::Left, 1));
    firstRun.HumansRx.Add(Human(Humans::Upper, Civilizations::CroMagnons, Houses::Left, 1));
    MSave::SaveGameData(firstRun);
    // Compared as one string, so member order, the Value wrappers and the absence of spaces all
    // count. The tutorial's own members are written without wrappers.
    EXPECT_EQ(
        Stored("GameData"),
        R"({"PlayerNameRx":{"Value":"Player"},"ExperienceRx":{"Value":0},"LevelRx":{"Value":1},)"
        R"("LastOpenedCivRx":{"Value":1},"AllResourcesAmountRx":{"Value":1},)"
        R"("ViewedPrivacyNoticeRx":{"Value":false},"LastPlayTimeRx":{"Value":0},)"
        R"("CivilizationsRx":[{"CivilizationTypeRx":{"Value":0},"LevelRx":{"Value":1},"PrestigeRx":{"Value":1}}],)"
        R"("BuildingsRx":[],)"
        R"("HousesRx":[{"CivilizationTypeRx":{"Value":0},"HouseTypeRx":{"Value":0},"LevelRx":{"Value":1}}],)"
        R"("HumansRx":[{"HumanTypeRx":{"Value":0},"CivilizationTypeRx":{"Value":0},"HouseTypeRx":{"Value":0},)"
        R"("LevelRx":{"Value":1}}],"AppVersion":{"Value":null},"UnfocusedBonusTimeRx":{"Value":0},)"
        R"("BonusTimerLeftRx":{"Value":0},)"
        R"("TutorialDataRx":{"Value":{"tutorialStage":1,"tutorialIsCompleted":false,"completedStages":null}},)"
        R"("LastPlayWallTimeRx":{"Value":0},"LastPlayBootIdRx":{"Value":null},"UnclaimedOfflineBonusRx":{"Value":0},)"
        R"("UnclaimedStormRewardRx":{"Value":false}})");

    const auto loaded = MSave::LoadGameData();
    ASSERT_NE(loaded->TutorialDataRx.Value(), nullptr);
    // A null list comes back as null, so it stays distinct from an empty one.
    EXPECT_EQ(loaded->TutorialDataRx.Value()->completedStages, nullptr);
    ExpectSameGameData(firstRun, *loaded);
}

TEST_F(RecordFormatTest, EveryFieldSurvivesSaveAndLoadInOrder) {
    GameData original;
    FillEveryField(original);
    const int flushes = Store().FlushCount();
    MSave::SaveGameData(original);
    // One save costs exactly one flush.
    EXPECT_EQ(Store().FlushCount(), flushes + 1);

    // Floating-point values in their shortest exact form for their own type: 0.1f is not widened to a double.
    const std::string text = Stored("GameData");
    // Widened to a double, 0.1f would be written as 0.10000000149011612. The other fragments check
    // a whole float written without a point, the largest float, a stage list kept in its order 3,
    // 1, 2, and negative enumeration numbers.
    for (const char* fragment :
         {R"("AllResourcesAmountRx":{"Value":0.1})", R"("LastPlayTimeRx":{"Value":0.1})",
          R"("ExperienceRx":{"Value":123456789.123})", R"("UnfocusedBonusTimeRx":{"Value":16777216})",
          R"("BonusTimerLeftRx":{"Value":3.4028235e+38})", R"("completedStages":[3,1,2])",
          R"({"HumanTypeRx":{"Value":-1},"CivilizationTypeRx":{"Value":-1},)",
          R"("CivilizationTypeRx":{"Value":8},"LevelRx":{"Value":3})"}) {
        EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\nin " << text;
    }

    const auto loaded = MSave::LoadGameData();
    ExpectSameGameData(original, *loaded);
    // Odd but finite values, such as the largest float, must pass without complaint.
    EXPECT_EQ(rt.Logs().Count(LogLevel::Warning), 0);
    EXPECT_EQ(rt.Logs().Count(LogLevel::Error), 0);

    // Saving what was loaded writes the very same text.
    MSave::SaveGameData(*loaded);
    // Load and save together change nothing, so records do not drift however often the game is
    // started.
    EXPECT_EQ(Stored("GameData"), text);
}

TEST_F(RecordFormatTest, MissingMembersKeepConstructorValuesAndUnknownOnesAreSkipped) {
    // Mixes unknown members at two levels, an empty wrapper, and a civilization and a tutorial
    // with members left out.
    const std::string text =
        R"({"Unknown":{"Value":5},"PlayerNameRx":{"Value":"Player"},"LevelRx":{"Value":4},"ExperienceRx":{},)"
        R"("CivilizationsRx":[{"CivilizationTypeRx":{"Value":3},"LevelRx":{"Value":2},"Extra":[1,{}]}],)"
        R"("AppVersion":{"Value":"9.9"},"UnfocusedBonusTimeRx":{"Value":12.5},)"
        R"("TutorialDataRx":{"Value":{"tutorialStage":4}}})";
    Store().Set("GameData", text);

    const auto loaded = MSave::LoadGameData();
    EXPECT_EQ(loaded->PlayerNameRx.Value(), "Player");
    EXPECT_EQ(loaded->LevelRx.Value(), 4);
    EXPECT_EQ(loaded->ExperienceRx.Value(), 0.0); // a wrapper without "Value" is a missing value
    // 12.5 is exact in a float, so plain equality is enough.
    EXPECT_EQ(loaded->UnfocusedBonusTimeRx.Value(), 12.5f);
    EXPECT_EQ(loaded->BonusTimerLeftRx.Value(), 0.0f);
    EXPECT_EQ(loaded->LastPlayTimeRx.Value(), 0.0f);
    EXPECT_EQ(loaded->AppVersion.Value(), std::nullopt); // never taken from the text
    ASSERT_EQ(loaded->CivilizationsRx.Count(), 1);
    // The stored number 3 is this enumeration value.
    EXPECT_EQ(loaded->CivilizationsRx[0]->CivilizationTypeRx.Value(), Civilizations::Egyptians);
    EXPECT_EQ(loaded->CivilizationsRx[0]->LevelRx.Value(), 2);
    // The rule for missing members holds inside collection elements too: the text gives no
    // prestige, so the 0 from the constructor stays.
    EXPECT_EQ(loaded->CivilizationsRx[0]->PrestigeRx.Value(), 0);
    EXPECT_EQ(loaded->HumansRx.Count(), 0);
    ASSERT_NE(loaded->TutorialDataRx.Value(), nullptr);
    EXPECT_EQ(loaded->TutorialDataRx.Value()->tutorialStage, 4);
    EXPECT_FALSE(loaded->TutorialDataRx.Value()->tutorialIsCompleted);
    // A missing list stays null, just like one written as null.
    EXPECT_EQ(loaded->TutorialDataRx.Value()->completedStages, nullptr);

    // A sound text is neither complained about nor rewritten.
    EXPECT_TRUE(rt.Logs().Lines().empty());
    EXPECT_EQ(Stored("GameData"), text);
    // Sound but incomplete texts are not completed in the store; the missing members are written
    // at the next save.
    EXPECT_EQ(Store().FlushCount(), 0);
}

// A member of the wrong type anywhere makes the whole text damaged: it is kept aside byte for byte, and the load
// says which member was first.
TEST_F(RecordFormatTest, MembersOfTheWrongTypeMakeTheTextDamagedAndAreNamed) {
    struct Case {
        std::string text;
        // A part of the error line: the path of the first wrong member, in some rows with the
        // count before it.
        std::string first;
    };
    // In the first row the name, experience, level, last civilization and privacy switch are
    // wrong, which makes 5; the 5.5 is fine because that field is a double. Paths count elements
    // from 0, so HumansRx[1] is the second human, and its level together with the text "two" in
    // the stage list makes 2.
    const Case cases[] = {
        {R"({"PlayerNameRx":{"Value":42},"ExperienceRx":{"Value":"many"},"LevelRx":{"Value":2.5},)"
         R"("LastOpenedCivRx":3,"AllResourcesAmountRx":{"Value":5.5},"ViewedPrivacyNoticeRx":{"Value":1}})",
         "5 member(s) hold a value of the wrong type, first PlayerNameRx"},
        {R"({"PlayerNameRx":{"Value":"Player"},"LastPlayTimeRx":{"Value":1e39}})", "first LastPlayTimeRx"},
        {R"({"PlayerNameRx":{"Value":"Player"},"CivilizationsRx":{"Value":[]}})", "first CivilizationsRx"},
        {R"({"HumansRx":[{},{"LevelRx":{"Value":"x"}}],"TutorialDataRx":{"Value":{"completedStages":[1,"two"]}}})",
         "2 member(s) hold a value of the wrong type, first HumansRx[1].LevelRx"},
        {R"({"HumansRx":[7]})", "first HumansRx[0]"},
        {R"({"TutorialDataRx":{"Value":{"tutorialStage":true}}})", "first TutorialDataRx.tutorialStage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Store().DeleteAll();
        rt.Logs().Clear();
        Store().Set("GameData", c.text);

        const auto loaded = MSave::LoadGameData();
        // Some rows hold a sound name, "Player", beside the wrong member. It must be dropped too,
        // because a damaged text gives a wholly fresh record.
        EXPECT_EQ(loaded->PlayerNameRx.Value(), std::nullopt);
        EXPECT_EQ(loaded->HumansRx.Count(), 0);
        EXPECT_EQ(loaded->TutorialDataRx.Value(), nullptr);
        EXPECT_EQ(Stored("GameData"), FreshGameDataText);
        ASSERT_EQ(Store().Count(), 2u);
        // The copy's name ends in the clock's second, so the key is searched by its prefix and
        // must hold the full damaged text.
        bool keptWhole = false;
        for (const std::string& key : Store().Keys())
            keptWhole = keptWhole || (key.rfind("GameData.damaged.", 0) == 0 && Stored(key) == c.text);
        EXPECT_TRUE(keptWhole);
        EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, c.first));
    }
}

TEST_F(RecordFormatTest, NumbersThatAreNotFiniteAreSavedAsNullWithAWarning) {
    GameData data;
    // JSON has no form for NaN or infinity, and writing them as they are would make the whole
    // record unreadable at the next start.
    data.ExperienceRx.SetValue(std::numeric_limits<double>::quiet_NaN());
    data.BonusTimerLeftRx.SetValue(std::numeric_limits<float>::infinity());
    // A finite value beside the two others, to show that they do not spoil their neighbours.
    data.LevelRx.SetValue(3);
    MSave::SaveGameData(data);

    EXPECT_TRUE(HasLine(rt.Logs(), LogLevel::Warning,
                        "Saving GameData: 2 number(s) that were not finite were written as null and will load as "
                        "their defaults"));
    const std::string text = Stored("GameData");
    EXPECT_NE(text.find(R"("ExperienceRx":{"Value":null})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("BonusTimerLeftRx":{"Value":null})"), std::string::npos) << text;

    const auto loaded = MSave::LoadGameData();
    // A null number counts as missing, so the record still loads and the field keeps its default
    // of 0.
    EXPECT_EQ(loaded->ExperienceRx.Value(), 0.0);
    EXPECT_EQ(loaded->BonusTimerLeftRx.Value(), 0.0f);
    EXPECT_EQ(loaded->LevelRx.Value(), 3);
}

} // namespace
