// The assets the game ships: they load, and the balance has the shape the designer intends (rising prices that
// outgrow the incomes, about an order of magnitude between civilizations with prices rising faster than incomes, unlock
// levels spread over the level table, and a first upgrade a fresh player can afford within the first minute).

#include "game/configs/ConfigLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Tessel::Aeonfold;
using namespace Tessel::Aeonfold::Configs;

// Joins the loader's problem lines, each ended by a newline, to show why the shipped assets did
// not load.
std::string Lines(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& line : errors) {
        text += line + "\n";
    }
    return text;
}

// Loads the shipped configuration once for each test, since GoogleTest builds a new fixture object
// every time. The tests read it through Config and Table and do not change it.
class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        _loaded = LoadGameConfig(DefaultResourcesRoot());
        // A fatal failure in SetUp makes GoogleTest skip the test body. The bodies can therefore
        // use the loaded value without checking it again.
        ASSERT_TRUE(_loaded.Ok()) << Lines(_loaded.Errors);
    }

    // Valid once SetUp has passed. The reference points into the fixture and lives as long as the
    // test.
    const GameConfig& Config() const { return *_loaded.Value; }

    // The index follows AllCivilizations: the tests pair Table(c) with the name of
    // AllCivilizations[c], and c - 1 is the civilization below.
    const CivilizationData& Table(std::size_t index) const { return Config().CivilizationTables[index]; }

private:
    LoadResult<GameConfig> _loaded;
};

// Compares the shipped values with a default-constructed CoreConfig, so changing a listed value in
// the asset alone, or in the record alone, fails here.
TEST_F(ShippedAssets, CoreTuningKeepsTheRecordDefaultsExceptTheCameraReachingTheTopCivilization) {
    const CoreConfig defaults;
    const CoreConfig& core = Config().Core;
    // Pairs a pointer to member with its name, so one loop can compare the fields and still say
    // which one differs. A float field added to CoreConfig is compared only once it is listed
    // here.
    struct Field {
        const char* name;
        float CoreConfig::*member;
    };
    const Field fields[] = {
        {"ResourcesForExperience", &CoreConfig::ResourcesForExperience},
        {"CreatureIncomeDenominator", &CoreConfig::CreatureIncomeDenominator},
        {"BaseMoveSpeed", &CoreConfig::BaseMoveSpeed},
        {"BoostDuration", &CoreConfig::BoostDuration},
        {"BoostSpeedMultiplier", &CoreConfig::BoostSpeedMultiplier},
        {"CooldownForDequeue", &CoreConfig::CooldownForDequeue},
        {"FadeDuration", &CoreConfig::FadeDuration},
        {"BonusesDelayFirstTime", &CoreConfig::BonusesDelayFirstTime},
        {"BonusesDelay", &CoreConfig::BonusesDelay},
        {"CommonBonusesCooldown", &CoreConfig::CommonBonusesCooldown},
        {"RulerOfferDuration", &CoreConfig::RulerOfferDuration},
        {"RulerDuration", &CoreConfig::RulerDuration},
        {"BirdSuggestionDuration", &CoreConfig::BirdSuggestionDuration},
        {"BirdBonusDuration", &CoreConfig::BirdBonusDuration},
        {"StormDelayAfterBonus", &CoreConfig::StormDelayAfterBonus},
        {"StormSuggestionDuration", &CoreConfig::StormSuggestionDuration},
        {"StormSlow", &CoreConfig::StormSlow},
        {"StormDarkening", &CoreConfig::StormDarkening},
        {"BonusX2Duration", &CoreConfig::BonusX2Duration},
        {"BonusX2IncreasedDuration", &CoreConfig::BonusX2IncreasedDuration},
        {"BonusX2IncreaseSuggestionDelay", &CoreConfig::BonusX2IncreaseSuggestionDelay},
        {"BonusX2Cooldown", &CoreConfig::BonusX2Cooldown},
        {"BonusX2DelayFirstTime", &CoreConfig::BonusX2DelayFirstTime},
        {"CamSpeed", &CoreConfig::CamSpeed},
    };
    for (const Field& field : fields) {
        EXPECT_FLOAT_EQ(core.*field.member, defaults.*field.member) << field.name;
    }
    // Compared apart from the list because it is a whole number, which a pointer to a float member
    // cannot refer to.
    EXPECT_EQ(core.StormClicksToDestroy, defaults.StormClicksToDestroy);
    // One civilization's height, 10.08 world units, for each civilization above the first.
    EXPECT_FLOAT_EQ(core.CamClampMaxY, static_cast<float>(AllCivilizations.size() - 1) * 10.08f);
    EXPECT_TRUE(core.SoundConfig.BackgroundMusic.has_value());
    EXPECT_GT(core.SoundConfig.BirdQuackInterval, 0);
}

// Durations are compared with the module's own defaults, while the switch and the tutorial are
// held to fixed values.
TEST_F(ShippedAssets, ModuleSettingsAndTutorialAreWhatTheGameExpects) {
    const Orvane::Common::Modules::OfflineBonus::OfflineBonusConfig offlineDefaults;
    EXPECT_FLOAT_EQ(Config().OfflineBonus.maxWaitDays, offlineDefaults.maxWaitDays);
    EXPECT_FLOAT_EQ(Config().OfflineBonus.secondsForGenerateBonus, offlineDefaults.secondsForGenerateBonus);
    EXPECT_FALSE(Config().OfflineBonus.limitMaxBonusAmount);
    // The ids are looked up by value and run from 1 to 4, with no 0.
    for (int id = 1; id <= 4; ++id) {
        EXPECT_NE(Config().Vibrations.Find(id), nullptr) << "vibration " << id;
    }

    const TutorialSettings& tutorial = Config().Tutorial;
    EXPECT_EQ(tutorial.stageTargetForComplete, 11);
    // Together with the lookups below, this fixes the stage numbers as 1 to 12 with no gap or
    // duplicate: 12 entries must answer to 12 different numbers.
    ASSERT_EQ(tutorial.stages.size(), 12u);
    for (int number = 1; number <= 12; ++number) {
        const TutorialStageData* stage = tutorial.GetStageDataByNumber(number);
        // Stops the test before the next line would dereference a null stage.
        ASSERT_NE(stage, nullptr) << "stage " << number;
        EXPECT_EQ(stage->helperMessageKey, "KEY_TUTORIAL_STAGE_" + std::to_string(number));
    }
    EXPECT_EQ(tutorial.GetStageDataByNumber(4)->eventNameForComplete, "TutorialStage4Completed");
    EXPECT_EQ(tutorial.GetStageDataByNumber(10)->eventNameForComplete, "TutorialStage10Completed");
    EXPECT_EQ(tutorial.GetStageDataByNumber(12)->eventNameForComplete, "TutorialStage12Completed");
    // Stages whose target is in the world or a window must leave taps through: no dimmed area over them.
    for (int number : {4, 6, 7, 8, 10, 12}) {
        EXPECT_FALSE(tutorial.GetStageDataByNumber(number)->withHelper) << "stage " << number;
    }
}

// Pins the table sizes. Other tests walk one civilization's rows and read the same index in the
// one below, which relies on equal lengths.
TEST_F(ShippedAssets, TablesHaveTheGameStructure) {
    // The number of levels may be tuned between 35 and 45 without touching this test. The row
    // counts of the civilization tables below are exact.
    EXPECT_GE(Config().Core.LevelsData.Levels.size(), 35u);
    EXPECT_LE(Config().Core.LevelsData.Levels.size(), 45u);
    for (std::size_t c = 0; c < AllCivilizations.size(); ++c) {
        // Adds the civilization's name to each failure reported inside this round of the loop.
        SCOPED_TRACE(std::string(NameOf(AllCivilizations[c])));
        EXPECT_EQ(Table(c).LEVEL_REQUIREMENTS_AND_INCOME.size(), 3u);
        EXPECT_EQ(Table(c).BUILDINGS.size(), 20u);
        EXPECT_EQ(Table(c).HUMANS.size(), 15u);
    }
}

// Every step of a price list is a rise by a steady factor: a missing or an extra digit shows as a jump.
void ExpectGeometricRise(const std::vector<float>& prices, const std::string& what) {
    // Begins at 1 because each entry is compared with the one before it. A list of one entry or
    // none passes without a check.
    for (std::size_t i = 1; i < prices.size(); ++i) {
        // Avoids dividing by zero. For 0, 10, 15 the first step is skipped and the second gives
        // 1.5, which passes. A zero further down is still caught, because the step into it has a
        // ratio of 0.
        if (prices[i - 1] <= 0) {
            continue; // a free first entry (the Upper human comes with its house)
        }
        const float ratio = prices[i] / prices[i - 1];
        // A slipped digit breaks the band twice. With 100, 1500, 225 in place of 100, 150, 225,
        // the ratios are 15, above 3.0, and then 0.15, below 1.2.
        EXPECT_GE(ratio, 1.2f) << what << " from entry " << i - 1 << " to " << i;
        EXPECT_LE(ratio, 3.0f) << what << " from entry " << i - 1 << " to " << i;
    }
}

// The price of an upgrade divided by what it adds: an idle game slows down only if this never falls.
void ExpectPaybackNeverFalls(const std::vector<float>& prices, const std::vector<float>& gains,
                             const std::string& what) {
    // Starting at 0 lets the first entry pass with any price that is not negative. The caller must
    // supply at least as many gains as prices, since both are read by the same index.
    float previous = 0;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        // Guards the division below. In a helper a fatal failure returns from the helper alone, so
        // the rest of this list is skipped while the calling test goes on with its next list.
        ASSERT_GT(gains[i], 0) << what << " entry " << i << " adds nothing";
        // For prices 10 and 15 with gains 2 and 2.5 the paybacks are 5 and 6, which passes. A gain
        // of 5 on the second entry would make it 3 and fail.
        const float payback = prices[i] / gains[i];
        EXPECT_GE(payback, previous) << what << " entry " << i << " pays back faster than the one before";
        previous = payback;
    }
}

// Builds one list for each of the nine humans and for each building, then hands them to the two
// helpers above. A price list is checked for its own steady rise and, where gains are collected,
// against what each level adds.
TEST_F(ShippedAssets, PricesRiseGeometricallyAndOutgrowWhatEachLevelAdds) {
    for (std::size_t c = 0; c < AllCivilizations.size(); ++c) {
        const CivilizationData& table = Table(c);
        const std::string civ(NameOf(AllCivilizations[c]));

        for (int house = 0; house < 3; ++house) {
            for (int man = 0; man < 3; ++man) {
                const std::string what = civ + " human " + std::to_string(house + 1) + "/" + std::to_string(man + 1);
                // Holds every entry, including a possible free first one. The next two lists leave
                // out entry 0, which has no entry before it to gain over, and so stay equal in
                // length.
                std::vector<float> prices;
                std::vector<float> upgradePrices;
                std::vector<float> gains;
                for (std::size_t k = 0; k < table.HUMANS.size(); ++k) {
                    // House and man count from 0 here, while the label in the failure message
                    // counts them from 1.
                    prices.push_back(table.HUMANS[k].Cost(house, man));
                    if (k > 0) {
                        upgradePrices.push_back(table.HUMANS[k].Cost(house, man));
                        // The gain is the difference between two neighbouring entries: an income
                        // factor going from 1 to 1.5 adds 0.5.
                        gains.push_back(table.HUMANS[k].Income(house, man) - table.HUMANS[k - 1].Income(house, man));
                    }
                }
                ExpectGeometricRise(prices, what);
                ExpectPaybackNeverFalls(upgradePrices, gains, what);
            }
        }

        // The three building lists hold all entries; the palace list and both gain lists start at
        // entry 1. With 20 rows that makes 20 and 19 elements.
        std::vector<float> bottom, center, upper, palace, buildingGains, palaceGains;
        for (std::size_t k = 0; k < table.BUILDINGS.size(); ++k) {
            const CivilizationBuildingsData& row = table.BUILDINGS[k];
            bottom.push_back(row.bottomBuildingCost);
            center.push_back(row.centerBuildingCost);
            upper.push_back(row.upperBuildingCost);
            if (k > 0) {
                // Entry 0 of the town hall is the unlock, priced apart.
                palace.push_back(row.palaceCost);
                const CivilizationBuildingsData& before = table.BUILDINGS[k - 1];
                // For buildings and the town hall the gain is the relative growth of the
                // multiplier: going from 1.0 to 1.2 counts as 0.2. Both divisions need the value
                // in the row before to be other than zero.
                buildingGains.push_back(row.buildingsIncomeCoef / before.buildingsIncomeCoef - 1);
                palaceGains.push_back(row.palaceSpeedMultiplier / before.palaceSpeedMultiplier - 1);
            }
        }
        ExpectGeometricRise(bottom, civ + " Bottom building");
        ExpectGeometricRise(center, civ + " Center building");
        ExpectGeometricRise(upper, civ + " Upper building");
        ExpectGeometricRise(palace, civ + " town hall");
        // Drops the first price so that the price of entry k meets the gain of entry k. Without
        // this, each price would be divided by the gain of the following entry.
        ExpectPaybackNeverFalls(std::vector<float>(bottom.begin() + 1, bottom.end()), buildingGains,
                                civ + " Bottom building");
        // Needs no shift, as the palace prices were already collected from entry 1 on.
        ExpectPaybackNeverFalls(palace, palaceGains, civ + " town hall");
    }
}

// Takes "about ten times" as a factor of 5 to 20, half to double. From 40 to 500 is 12.5 and
// passes; from 40 to 900 is 22.5 and fails. A lower value of 0 is a failure too, and returns
// before the division.
void ExpectTenfold(float lower, float higher, const std::string& what) {
    ASSERT_GT(lower, 0) << what;
    const float ratio = higher / lower;
    EXPECT_GE(ratio, 5.0f) << what;
    EXPECT_LE(ratio, 20.0f) << what;
}

// Compares each civilization with its neighbour below, entry by entry, so the loop starts at index
// 1.
TEST_F(ShippedAssets, EachCivilizationIsAboutAnOrderOfMagnitudeAboveTheOneBelow) {
    for (std::size_t c = 1; c < AllCivilizations.size(); ++c) {
        const CivilizationData& below = Table(c - 1);
        const CivilizationData& above = Table(c);
        const std::string civ(NameOf(AllCivilizations[c]));
        ExpectTenfold(below.CivilizationRow().civilizationBaseIncome, above.CivilizationRow().civilizationBaseIncome,
                      civ + " base income");
        // Leaves out the pair of the first two civilizations, so the unlock price of civilization
        // 0 is not used as a base.
        if (c >= 2) {
            ExpectTenfold(below.CivilizationRow().civilizationUnlockCost,
                          above.CivilizationRow().civilizationUnlockCost, civ + " unlock price");
        }
        ExpectTenfold(below.CivilizationRow().house3UnlockCost, above.CivilizationRow().house3UnlockCost,
                      civ + " Right house");
        // The row count comes from the upper civilization, and the same index is read in the one
        // below, which must have at least as many rows.
        for (std::size_t k = 0; k < above.BUILDINGS.size(); ++k) {
            ExpectTenfold(below.BUILDINGS[k].upperBuildingCost, above.BUILDINGS[k].upperBuildingCost,
                          civ + " Upper building entry " + std::to_string(k));
        }
        // Skips entry 0, where a human may be free: a price of 0 as the lower value would fail in
        // ExpectTenfold.
        for (std::size_t k = 1; k < above.HUMANS.size(); ++k) {
            ExpectTenfold(below.HUMANS[k].house1man1cost, above.HUMANS[k].house1man1cost,
                          civ + " first human entry " + std::to_string(k));
            ExpectTenfold(below.HUMANS[k].house3man3cost, above.HUMANS[k].house3man3cost,
                          civ + " last human entry " + std::to_string(k));
        }
    }
}

// Each civilization's prices rise more than its income over the one below: every civilization takes longer than
// the one before, so the later ones are the long game and no civilization is bought up faster than its predecessor.
TEST_F(ShippedAssets, EachCivilizationsPricesOutgrowItsIncomeOverTheOneBelow) {
    for (std::size_t c = 1; c < AllCivilizations.size(); ++c) {
        const CivilizationData& below = Table(c - 1);
        const CivilizationData& above = Table(c);
        const std::string civ(NameOf(AllCivilizations[c]));
        // One income step holds for the whole pair, and each price step is divided by it. If
        // income grows 8 times, a price must grow between 12 and 32 times to stay within 1.5 and
        // 4.0; the tenfold test above caps the human price at 20 times.
        const float incomeStep =
            above.CivilizationRow().civilizationBaseIncome / below.CivilizationRow().civilizationBaseIncome;
        // Entry 0 is left out here as well, because its price is a divisor in the line below.
        for (std::size_t k = 1; k < above.HUMANS.size(); ++k) {
            const float priceStep = above.HUMANS[k].house1man1cost / below.HUMANS[k].house1man1cost;
            EXPECT_GE(priceStep / incomeStep, 1.5f) << civ << " first human entry " << k;
            EXPECT_LE(priceStep / incomeStep, 4.0f) << civ << " first human entry " << k;
        }
        // Takes the first entry as the sample for the Bottom building, instead of walking the
        // whole list as for the human.
        const float buildingStep = above.BUILDINGS[0].bottomBuildingCost / below.BUILDINGS[0].bottomBuildingCost;
        EXPECT_GE(buildingStep / incomeStep, 1.5f) << civ << " Bottom building";
        EXPECT_LE(buildingStep / incomeStep, 4.0f) << civ << " Bottom building";
    }
}

// Reads unlock levels as positions in the player level table, so resizing that table can fail this
// test even if no civilization changed.
TEST_F(ShippedAssets, CivilizationsUnlockSpreadOverThePlayerLevelsEachWithItsContentBeforeTheNext) {
    // Row i holds level i + 1, so the number of rows is also the highest level.
    const int topLevel = static_cast<int>(Config().Core.LevelsData.Levels.size());
    EXPECT_EQ(Table(0).CivilizationRow().civilizationUnlockLevel, 1);
    for (std::size_t c = 0; c < AllCivilizations.size(); ++c) {
        const CivilizationLevelRequirementsAndIncomeData& row = Table(c).CivilizationRow();
        const std::string civ(NameOf(AllCivilizations[c]));
        if (c > 0) {
            // Neighbouring civilizations need at least 3 levels between them: after one at level
            // 6, the next may open at 9 but not at 8.
            EXPECT_GE(row.civilizationUnlockLevel - Table(c - 1).CivilizationRow().civilizationUnlockLevel, 3) << civ;
        }
        // The houses and buildings of a civilization open before the next civilization does.
        const int nextUnlock =
            c + 1 < AllCivilizations.size() ? Table(c + 1).CivilizationRow().civilizationUnlockLevel : topLevel + 1;
        // The comparison is strict, so a house or building opening at the same level as the next
        // civilization fails. For the last civilization the limit is topLevel + 1, which lets its
        // content open as late as the top level itself.
        for (int level : {row.house2UnlockLevel, row.house3UnlockLevel, row.bottomBuildingUnlockLevel,
                          row.centerBuildingUnlockLevel, row.upperBuildingUnlockLevel}) {
            EXPECT_LT(level, nextUnlock) << civ;
        }
    }
    // The last civilization opens late in the table, yet leaves levels to reach after it.
    const int lastUnlock = Table(AllCivilizations.size() - 1).CivilizationRow().civilizationUnlockLevel;
    // Whole-number arithmetic, rounded down. With 40 levels the last unlock must lie from 30 to
    // 37; with 41 the lower bound is still 30, as 123 / 4 gives 30.
    EXPECT_GE(lastUnlock, topLevel * 3 / 4);
    EXPECT_LE(lastUnlock, topLevel - 3);

    const std::vector<CommonLevelData>& levels = Config().Core.LevelsData.Levels;
    // Starts at index 2, so the first comparison is level 3 against level 2, and the step from
    // level 1 to level 2 is left open. From there on both columns must rise strictly; two equal
    // neighbours fail.
    for (std::size_t i = 2; i < levels.size(); ++i) {
        EXPECT_GT(levels[i].requiredExperience, levels[i - 1].requiredExperience) << "level " << i + 1;
        EXPECT_GT(levels[i].levelUpBonus, levels[i - 1].levelUpBonus) << "level " << i + 1;
    }
}

// Resources of a fresh player after `seconds`: 1 to start with and one human on trips of `tripSeconds`. The
// human is released at the town hall's next release tick, walks, fades and pays; then it queues again.
double FreshPlayerResources(const CoreConfig& core, float incomePerTrip, double tripSeconds, double seconds) {
    // With a period of 1, trips of 10 s, a fade of 0.5 s and a limit of 60 s, the human pays at
    // 11.5, 22.5, 33.5, 44.5 and 55.5. The next arrival, 66.5, is too late, so the result is 1
    // plus five incomes.
    double resources = 1;
    const double period = core.CooldownForDequeue;
    // The first release comes after one full period, not at time 0.
    double release = period;
    while (true) {
        // The period must be above 0 for the rounding below to work, a rule the loader enforces
        // for CooldownForDequeue. Each round then moves the arrival forward by at least the trip
        // and the fade, so the loop ends as long as their sum is positive.
        const double arrival = release + tripSeconds + core.FadeDuration;
        // A payment landing exactly on the limit still counts; a trip under way at the limit adds
        // nothing.
        if (arrival > seconds) {
            return resources;
        }
        resources += incomePerTrip;
        // Rounds the arrival up to the next tick. With a period of 2, an arrival at 11.5 gives
        // ceil(5.75) * 2 = 12. An arrival exactly on a tick is released at that same tick.
        release = std::ceil(arrival / period) * period;
    }
}

// Bounds the first price from both sides: above the 1 resource a player starts with, yet within
// reach of one human's trips in 60 seconds.
TEST_F(ShippedAssets, AFreshPlayerAffordsTheFirstHumanUpgradeWithinAMinuteButNotAtOnce) {
    const CivilizationData& first = Table(0);
    // The income of a human at entry 0, before any upgrade: the civilization's base income times
    // the human's own factor.
    const float incomePerTrip = first.CivilizationRow().civilizationBaseIncome * first.HUMANS[0].house1man1income;
    // Entry 1 holds the price of going from entry 0 to entry 1, the same reading as in the payback
    // check above.
    const float firstUpgrade = first.HUMANS[1].house1man1cost;

    EXPECT_GT(firstUpgrade, 1.0f) << "the first upgrade should take a trip or more to earn";
    // The walking time is not in the configuration, so a range of trip lengths is tried. The 15 s
    // trip is the strictest, since longer trips leave room for fewer payments.
    for (double tripSeconds : {8.0, 10.0, 15.0}) {
        EXPECT_GE(FreshPlayerResources(Config().Core, incomePerTrip, tripSeconds, 60.0), firstUpgrade)
            << "trips of " << tripSeconds << " s";
    }
}

} // namespace
