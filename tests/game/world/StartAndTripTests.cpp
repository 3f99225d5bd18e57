// The world on a first start and the first human's trips, driven through the real game scene.
#include <cmath>

#include "engine/core/Time.h"
#include "game/managers/CObject.h"
#include "tests/game/world/WorldFixture.h"

namespace WorldTesting {
namespace {

using Aeon::Testing::TestRuntime;
constexpr auto Cro = Civilizations::CroMagnons;

// Checks the world of an empty save from the top down: the first civilization, then all others,
// then the first house and its humans, and finally the income that follows from them.
TEST_F(WorldTest, AFirstStartBindsTheFirstRecordsAndLeavesEverythingElseLocked) {
    Start();
    EXPECT_NE(App::Managers.Resolve<CObject>(), nullptr) << "the object manager publishes its contract";

    CivilizationInfo* first = Civ(Cro);
    EXPECT_TRUE(first->IsUnlocked.Value());
    EXPECT_EQ(first->Level.Value(), 1);
    EXPECT_EQ(first->Prestige.Value(), 1);
    // Level 1 reads entry 0 of the level data.
    EXPECT_FLOAT_EQ(first->MoveSpeedMultiplier.Value(), first->Config()->LevelData()[0].moveSpeedMultiplier);
    EXPECT_FLOAT_EQ(first->BaseIncomePerEnter.Value(), Table(Cro).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationBaseIncome);
    EXPECT_EQ(game->HigherCivilization.Value(), first);

    // The checks on the building factor and the building levels cover the first civilization too.
    // What follows the continue is for locked ones only, whose level is 0 and not 1.
    for (Civilizations c : AllCivilizations) {
        CivilizationInfo* civ = Civ(c);
        ASSERT_NE(civ, nullptr) << NameOf(c);
        EXPECT_FLOAT_EQ(civ->BuildingsMultiplier.Value(), 1.0f) << NameOf(c);
        for (Buildings b : AllBuildings) EXPECT_EQ(Building(c, b)->Level.Value(), 0) << NameOf(c) << NameOf(b);
        if (c == Cro) continue;
        EXPECT_FALSE(civ->IsUnlocked.Value()) << NameOf(c);
        EXPECT_EQ(civ->Level.Value(), 0) << NameOf(c);
        for (Houses h : AllHouses) EXPECT_FALSE(House(c, h)->IsUnlocked.Value()) << NameOf(c);
    }
    EXPECT_EQ(userData->Civilizations->Count(), 1);
    EXPECT_EQ(userData->Buildings->Count(), 0);

    EXPECT_TRUE(House(Cro, Houses::Left)->IsUnlocked.Value());
    EXPECT_EQ(House(Cro, Houses::Left)->Level.Value(), 1);
    EXPECT_FALSE(House(Cro, Houses::Center)->IsUnlocked.Value());

    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    EXPECT_TRUE(upper->IsUnlocked.Value());
    EXPECT_TRUE(upper->GameObject().ActiveSelf());
    // A human's trip income is the civilization's base income for its level times the human's own
    // factor. Both are at level 1 here, so both read entry 0.
    const float income = Table(Cro).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationBaseIncome *
                         Table(Cro).HUMANS[0].Income(0, 0);
    EXPECT_FLOAT_EQ(upper->ResourcesIncome.Value(), income);
    EXPECT_FALSE(Human(Cro, Houses::Left, Humans::Center)->GameObject().ActiveSelf()) << "not bought: neither drawn nor moved";
    EXPECT_FALSE(Human(Cro, Houses::Left, Humans::Bottom)->GameObject().ActiveSelf());

    // The only walking human's income over its travel time is the world's income per second.
    const float travel = PathLength(House(Cro, Houses::Left)) / (Core().BaseMoveSpeed * first->MoveSpeedMultiplier.Value());
    EXPECT_NEAR(upper->ResourcesPerSec.Value(), income / travel, 1e-5);
    // The same number as for the human alone: no other human is bought and the building factor is
    // 1.
    EXPECT_NEAR(game->TotalResourcesPerSec.Value(), income / travel, 1e-5);
}

// Computes from the world's data how long a trip takes, then checks one trip closely and the
// following ones by count up to 120 s. The saved resources must match that count.
TEST_F(WorldTest, TheFirstHumanWalksEntersQueuesAndWalksAgainAndItsTripsAreSaved) {
    Start();
    CivilizationInfo* civ = Civ(Cro);
    HouseInfo* house = House(Cro, Houses::Left);
    HumanInfo* human = Human(Cro, Houses::Left, Humans::Upper);
    HumanMovement* move = Move(human);

    std::vector<double> releases, arrivals, entries;
    Aeon::Rx::CompositeDisposable watch;
    // Records departures only. The end of a walk is recorded by the arrival handler below.
    watch.Add(move->IsMoving.SubscribeChanges([&](const bool& moving) {
        if (moving) releases.push_back(Aeon::Time::TimeSinceStart());
    }));
    watch.Add(human->FinishedPathMovement.Subscribe([&] { arrivals.push_back(Aeon::Time::TimeSinceStart()); }));
    watch.Add(human->EnterInTownHall.Subscribe([&](const float&) { entries.push_back(Aeon::Time::TimeSinceStart()); }));

    // What the world's data says a trip takes.
    const float length = PathLength(house);
    EXPECT_NEAR(move->Distance(), length, 1e-4);
    // The level's multiplier scales the common base speed, so the walking time is the path length
    // divided by this product.
    const double speed = Core().BaseMoveSpeed * civ->Config()->LevelData()[0].moveSpeedMultiplier;
    const double period = Core().CooldownForDequeue;
    const double frame = TestRuntime::FrameSeconds;
    // A path of n waypoints has n - 1 stretches between them.
    const int segments = static_cast<int>(house->Waypoints().size()) - 1;
    // Walking and fading, at most a frame lost at each waypoint, at the release and at the end of the fade.
    const double tripLow = length / speed + Core().FadeDuration;
    // Movement advances in whole frames, so the real duration lies between the two bounds. A path
    // of 4 segments allows 6 frames more than the ideal time.
    const double tripHigh = tripLow + (segments + 2) * frame;
    // Both bounds must fall between the same two release ticks. With a period of 2 s, a trip of
    // 5.0 to 5.2 s leaves again after 6 s, but one of 5.9 to 6.1 s could leave after 6 or 8 s.
    ASSERT_EQ(std::floor(tripLow / period), std::floor(tripHigh / period))
        << "a trip must not end right at a release tick, or the count below would be a guess";
    // The human queues again after a trip and leaves at the next release tick.
    const double cycle = std::ceil(tripLow / period) * period;

    // It waits in the queue, invisible, until the first release tick, one period after its civilization started.
    EXPECT_EQ(Skeleton(human)->Color().a, 0.0f);
    EXPECT_EQ(civ->HumansQueue.Count(), 1);
    while (releases.empty() && Aeon::Time::TimeSinceStart() < 2 * period) rt.Frames(1);
    // The waiting loop also ends at two periods without a release, so this check separates the two
    // outcomes and guards the index below.
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_GE(releases[0], period);
    EXPECT_LE(releases[0], period + 6 * frame) << "the civilization started in the first frames";
    EXPECT_TRUE(move->IsMoving.Value());
    EXPECT_EQ(Skeleton(human)->Color().a, 1.0f);
    EXPECT_FALSE(civ->HumansQueue.Items().size() > 0) << "released, it left the queue";

    // It walks its path towards the town hall.
    const float before = move->DistanceToFinish();
    rt.Step(1.0);
    EXPECT_GT(move->WaypointIndex(), 0);
    EXPECT_LT(move->DistanceToFinish(), before);
    // One second has already passed since the release, so this step ends tripHigh after it. The
    // human has arrived, faded and queued again by then, but the next release tick is still ahead.
    rt.Step(tripHigh - 1.0);
    ASSERT_EQ(arrivals.size(), 1u) << "it reached the last waypoint";
    ASSERT_EQ(entries.size(), 1u) << "and entered the town hall once it had faded";
    // The entry must not come before the fade is over. The tiny allowance covers floating-point
    // error in the subtraction.
    EXPECT_GE(entries[0] - arrivals[0], Core().FadeDuration - 1e-6);
    EXPECT_LE(entries[0] - arrivals[0], Core().FadeDuration + 2 * frame);
    const Aeon::Vec3 end = house->Waypoints().back()->Position();
    EXPECT_NEAR(human->GetTransform().Position().x, end.x, 1e-4);
    EXPECT_NEAR(human->GetTransform().Position().y, end.y, 1e-4);
    // The human has stopped at the last waypoint and must be in the queue once, not twice.
    EXPECT_FALSE(move->IsMoving.Value());
    ASSERT_EQ(civ->HumansQueue.Count(), 1) << "queued again";
    EXPECT_EQ(civ->HumansQueue.Items()[0], human);

    // After 120 s of game time.
    rt.Step(120.0 - Aeon::Time::TimeSinceStart());
    for (size_t i = 1; i < releases.size(); ++i) EXPECT_NEAR(releases[i] - releases[i - 1], cycle, 1.5 * frame) << i;
    int trips = 0;
    // Counts the releases whose trip surely ends in time. With a first release at 2 s, a cycle of
    // 6 s and a longest trip of 5.2 s, the last one counted leaves at 110 s, which makes 19 trips.
    for (double releasedAt = releases[0]; releasedAt + tripHigh <= 120.0; releasedAt += cycle) ++trips;
    // The first release not counted must surely end too late. In the same example it leaves at 116
    // s, and even a trip of 5 s ends at 121 s.
    ASSERT_GT(releases[0] + (trips)*cycle + tripLow, 120.0) << "120 s must not fall inside a trip's end";
    EXPECT_EQ(static_cast<int>(entries.size()), trips);

    const float income = Table(Cro).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationBaseIncome *
                         Table(Cro).HUMANS[0].Income(0, 0);
    // Without this, rounding in each delivery could add up over the trips and the exact comparison
    // below would not hold.
    ASSERT_EQ(std::round(income * 10), income * 10) << "a whole tenth is added unrounded";
    // The player starts with 1.0, so the total is that plus one income per entry.
    EXPECT_DOUBLE_EQ(Saved()["AllResourcesAmountRx"]["Value"].get<double>(), 1.0 + trips * static_cast<double>(income));
}

// A single change of IsUnlocked must set off the whole chain: the civilization's record, its Left
// house, and in it the Upper human, which then joins the release queue.
TEST_F(WorldTest, UnlockingACivilizationMakesOneRecordAndBuysItsLeftHouseWithItsUpperHuman) {
    Start();
    CivilizationInfo* vikings = Civ(Civilizations::Vikings);
    // Counts taken before the unlock. New records are appended, so each old count is also the
    // index of the record expected next.
    const int civilizationRecords = userData->Civilizations->Count();
    const int houseRecords = userData->Houses->Count();
    const int humanRecords = userData->Humans->Count();

    vikings->IsUnlocked.SetValue(true); // as its view does once the unlock cost is paid

    EXPECT_EQ(vikings->Level.Value(), 1);
    EXPECT_EQ(vikings->Prestige.Value(), 1);
    EXPECT_FLOAT_EQ(vikings->MoveSpeedMultiplier.Value(), vikings->Config()->LevelData()[0].moveSpeedMultiplier);
    ASSERT_EQ(userData->Civilizations->Count(), civilizationRecords + 1);
    const auto& record = *(*userData->Civilizations)[civilizationRecords];
    EXPECT_EQ(record.CivilizationTypeRx.Value(), Civilizations::Vikings);
    EXPECT_EQ(record.LevelRx.Value(), 1);
    EXPECT_EQ(record.PrestigeRx.Value(), 1);

    EXPECT_TRUE(House(Civilizations::Vikings, Houses::Left)->IsUnlocked.Value());
    EXPECT_FALSE(House(Civilizations::Vikings, Houses::Center)->IsUnlocked.Value());
    ASSERT_EQ(userData->Houses->Count(), houseRecords + 1);
    EXPECT_EQ((*userData->Houses)[houseRecords]->HouseTypeRx.Value(), Houses::Left);
    ASSERT_EQ(userData->Humans->Count(), humanRecords + 1);
    EXPECT_EQ((*userData->Humans)[humanRecords]->HumanTypeRx.Value(), Humans::Upper);
    EXPECT_EQ((*userData->Humans)[humanRecords]->CivilizationTypeRx.Value(), Civilizations::Vikings);

    HumanInfo* upper = Human(Civilizations::Vikings, Houses::Left, Humans::Upper);
    EXPECT_TRUE(upper->GameObject().ActiveSelf());
    EXPECT_FALSE(Human(Civilizations::Vikings, Houses::Left, Humans::Center)->GameObject().ActiveSelf());
    // One period, plus a margin for the frames in which the civilization starts, is enough for the
    // only human in its queue.
    rt.Step(Core().CooldownForDequeue + 0.1);
    EXPECT_TRUE(Move(upper)->IsMoving.Value()) << "its civilization sends it out";

    // Buying the Center house brings its Upper human only.
    House(Civilizations::Vikings, Houses::Center)->IsUnlocked.SetValue(true);
    // The house passes its unlock on to its first human, and the other two stay unbought.
    EXPECT_TRUE(Human(Civilizations::Vikings, Houses::Center, Humans::Upper)->IsUnlocked.Value());
    EXPECT_FALSE(Human(Civilizations::Vikings, Houses::Center, Humans::Center)->IsUnlocked.Value());
    EXPECT_FALSE(Human(Civilizations::Vikings, Houses::Center, Humans::Bottom)->IsUnlocked.Value());

    const auto saved = Saved();
    EXPECT_EQ(saved["CivilizationsRx"].size(), static_cast<size_t>(civilizationRecords + 1));
    // Two more houses than before: the Left one that came with the civilization and the Center one
    // bought above.
    EXPECT_EQ(saved["HousesRx"].size(), static_cast<size_t>(houseRecords + 2));
}

// Raises the player level in steps and listens for scroll requests. A request is due only when the
// level unlocks a still locked civilization and the game has run for 5 s.
TEST_F(WorldTest, ReachingTheNextUnlockLevelScrollsTheCameraOnlyAfterTheStart) {
    Start();
    std::vector<int> scrolls;
    auto watch = camera->ScrollToClosestForUnlockCiv.Subscribe([&](const int& n) { scrolls.push_back(n); });
    const int vikingsLevel = Table(Civilizations::Vikings).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationUnlockLevel;
    const int aztecsLevel = Table(Civilizations::Aztecs).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationUnlockLevel;
    // The steps below need the Vikings to unlock first and the Aztecs later.
    ASSERT_LT(vikingsLevel, aztecsLevel);

    ASSERT_LE(Aeon::Time::TimeSinceStart(), 5.0);
    // The command takes an increase and not a target, so the current level is subtracted. The
    // player lands exactly on the level that would otherwise cause a scroll.
    userData->DevIncreaseLevel.Execute(vikingsLevel - userData->Level.Value());
    EXPECT_TRUE(scrolls.empty()) << "the game started less than 5 s ago";

    // Takes the clock past the 5 s limit, so from here on only the level decides.
    rt.Step(5.0);
    // Lands one level above the Vikings' unlock level, so the Aztecs must need at least one level
    // more than that.
    userData->DevIncreaseLevel.Execute(1);
    EXPECT_TRUE(scrolls.empty()) << "no locked civilization unlocks at this level";

    // With the Vikings unlocked, the Aztecs are the locked civilization whose level is reached
    // next.
    Civ(Civilizations::Vikings)->IsUnlocked.SetValue(true);
    userData->DevIncreaseLevel.Execute(aztecsLevel - userData->Level.Value());
    ASSERT_EQ(scrolls.size(), 1u);
    // The event carries the localization ID from the civilization's table, not its level or its
    // order number.
    EXPECT_EQ(scrolls[0], Table(Civilizations::Aztecs).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationLocalizationID);
}

} // namespace
} // namespace WorldTesting
