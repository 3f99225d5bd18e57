// The release queue, what a trip pays and the bonus ticks, through the real game scene.
#include <map>

#include "engine/core/Time.h"
#include "tests/game/world/WorldFixture.h"

namespace WorldTesting {
namespace {

using Aeon::Testing::TestRuntime;
constexpr auto Cro = Civilizations::CroMagnons;
constexpr auto Vik = Civilizations::Vikings;

// All three records belong to one house, and their order here is the order in which the queue test
// expects the humans to leave.
SavedWorld ThreeHumansInTheFirstHouse() {
    SavedWorld saved;
    saved.humans = {{Cro, Houses::Left, Humans::Upper, 1},
                    {Cro, Houses::Left, Humans::Center, 1},
                    {Cro, Houses::Left, Humans::Bottom, 1}};
    return saved;
}

enum class Holding { Nothing, Ruler, Bird };

class ReleaseQueueTest : public WorldTest, public ::testing::WithParamInterface<Holding> {};

// Runs once for each Holding value. With a bonus, it first shows that four periods pass without a
// release, then ends the bonus and expects the same departures as in the plain case.
TEST_P(ReleaseQueueTest, OneHumanLeavesPerPeriodInArrivalOrderAndNoneWhileABonusHoldsThem) {
    Start(ThreeHumansInTheFirstHouse());
    CivilizationInfo* civ = Civ(Cro);
    ASSERT_EQ(civ->HumansQueue.Count(), 3) << "bought humans are queued as they are bound";
    const std::vector<HumanInfo*> expected = {Human(Cro, Houses::Left, Humans::Upper),
                                              Human(Cro, Houses::Left, Humans::Center),
                                              Human(Cro, Houses::Left, Humans::Bottom)};
    std::vector<std::pair<HumanInfo*, double>> releases;
    Aeon::Rx::CompositeDisposable watch;
    for (HumanInfo* h : expected) {
        // The loop variable h is captured by value, so each handler keeps its own human, while all
        // of them append to the shared list.
        watch.Add(Move(h)->IsMoving.SubscribeChanges([&releases, h](const bool& moving) {
            // Only the change to true counts as a release. The change back to false at the end of
            // a walk is ignored.
            if (moving) releases.push_back({h, Aeon::Time::TimeSinceStart()});
        }));
    }
    const double period = Core().CooldownForDequeue;

    // The null pointer stands for the case without a bonus and skips the whole holding block
    // below.
    Aeon::Rx::ReactiveProperty<bool>* hold = GetParam() == Holding::Ruler  ? &ruler->IsActive
                                             : GetParam() == Holding::Bird ? &bird->IsActive
                                                                           : nullptr;
    if (hold) {
        hold->SetValue(true);
        const Aeon::Vec3 standing = expected[0]->GetTransform().Position();
        // Four periods would be enough to empty a queue of three at one human per period, so an
        // empty list here means that the bonus held them.
        rt.Step(4 * period);
        EXPECT_TRUE(releases.empty()) << "nobody leaves while the bonus runs";
        EXPECT_EQ(civ->HumansQueue.Count(), 3) << "the waiting humans stay queued";
        EXPECT_EQ(expected[0]->GetTransform().Position(), standing) << "and nobody takes a step";
        EXPECT_EQ(Skeleton(expected[0])->Animation(), "win");
        hold->SetValue(false);
        // No frame runs between ending the bonus and this check, so the animation has to change
        // within SetValue itself.
        EXPECT_EQ(Skeleton(expected[0])->Animation(), "gait");
    }
    rt.Step(3 * period + 0.1);
    // Asserted, not expected, because the loops below index three entries.
    ASSERT_EQ(releases.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(releases[i].first, expected[i]) << "first in, first out";
    // Starts at 1 because each release is compared with the one before it. Releases fall on
    // frames, so a gap may differ from the period by up to one and a half frames.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(releases[i].second - releases[i - 1].second, period, 1.5 * TestRuntime::FrameSeconds);
    EXPECT_EQ(civ->HumansQueue.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Holding, ReleaseQueueTest, ::testing::Values(Holding::Nothing, Holding::Ruler, Holding::Bird),
                         [](const auto& info) {
                             // GoogleTest builds the test names from these strings, which must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param == Holding::Ruler  ? "Ruler"
                                                : info.param == Holding::Bird ? "Bird"
                                                                              : "NoBonus");
                         });

// Each pair is a building and its level, counted from 1. An empty list means that no building is
// bought, so the factor stays 1.
struct TripCase {
    std::vector<std::pair<Buildings, int>> buildings;
    bool booster;
};

// GoogleTest finds this overload through the namespace of TripCase and prints it when a case
// fails, so it must stay beside the type.
void PrintTo(const TripCase& c, std::ostream* os) {
    *os << c.buildings.size() << " buildings" << (c.booster ? ", booster" : "");
}

class TripIncomeTest : public WorldTest, public ::testing::WithParamInterface<TripCase> {};

// Checks the product in three steps: the buildings' factor, the human's plain income, then the
// total with the booster. After that it makes one delivery and compares what the player really
// received.
TEST_P(TripIncomeTest, ATripPaysTheIncomeTimesTheBuildingFactorsDoubledByTheBooster) {
    const TripCase& c = GetParam();
    SavedWorld saved;
    // The default save's first human is the Upper one of the first house, the same human the test
    // looks up below.
    saved.humans[0].level = 4;
    for (auto [type, level] : c.buildings) saved.buildings.push_back({Cro, type, level});
    // Buildings of another civilization never enter the product.
    saved.civilizations.push_back({Vik, 1});
    // A high level makes a leak visible: if this building entered the product, the factor check
    // for the CroMagnons would fail.
    saved.buildings.push_back({Vik, Buildings::Upper, 9});
    Start(saved);

    HumanInfo* human = Human(Cro, Houses::Left, Humans::Upper);
    const auto& table = Table(Cro);
    float factor = 1;
    // Levels count from 1 and table entries from 0, so a building at level 3 multiplies by the
    // coefficient of BUILDINGS[2].
    for (auto [type, level] : c.buildings) factor *= table.BUILDINGS[static_cast<size_t>(level - 1)].buildingsIncomeCoef;
    EXPECT_FLOAT_EQ(Civ(Cro)->BuildingsMultiplier.Value(), factor);
    const float income = table.LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationBaseIncome * table.HUMANS[3].Income(0, 0);
    EXPECT_FLOAT_EQ(human->ResourcesIncome.Value(), income) << "level 4 pays entry 3's factor";

    if (c.booster) SetBooster(true);
    const float trip = income * factor * (c.booster ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(human->CurrentTotalIncome.Value(), trip) << "the booster shows at once";
    const double before = Resources();
    // The argument is the plain income without factor or booster, yet the whole trip must be paid.
    // The booster test below passes 0 and still expects full pay, so the amount does not come from
    // the argument.
    human->EnterInTownHall.Execute(human->ResourcesIncome.Value());
    EXPECT_NEAR(Resources() - before, trip, TenthRounding);
}

// The cases add one influence at a time: no building, one, two, two with the booster, then three
// at higher levels with the booster.
INSTANTIATE_TEST_SUITE_P(
    Factors, TripIncomeTest,
    ::testing::Values(TripCase{{}, false}, TripCase{{{Buildings::Bottom, 3}}, false},
                      TripCase{{{Buildings::Bottom, 3}, {Buildings::Center, 1}}, false},
                      TripCase{{{Buildings::Bottom, 3}, {Buildings::Center, 1}}, true},
                      TripCase{{{Buildings::Bottom, 20}, {Buildings::Center, 7}, {Buildings::Upper, 12}}, true}));

// The booster's start is visible at once but its end is not: the shown income stays doubled until
// a delivery recomputes it.
TEST_F(WorldTest, TheBoostersEndShowsAtTheNextDelivery) {
    Start();
    if (!boosterPlayed) GTEST_SKIP() << "a real booster ends by its own timer";
    HumanInfo* human = Human(Cro, Houses::Left, Humans::Upper);
    const float single = human->CurrentTotalIncome.Value();
    SetBooster(true);
    EXPECT_FLOAT_EQ(human->CurrentTotalIncome.Value(), 2 * single);
    SetBooster(false);
    EXPECT_FLOAT_EQ(human->CurrentTotalIncome.Value(), 2 * single) << "nothing recomputes until a delivery";
    const double before = Resources();
    human->EnterInTownHall.Execute(0);
    EXPECT_FLOAT_EQ(human->CurrentTotalIncome.Value(), single);
    // The delivery itself already pays the single income, so the recomputation has to come before
    // the payment and not after it.
    EXPECT_NEAR(Resources() - before, single, TenthRounding);
}

class BonusTickTest : public WorldTest, public ::testing::WithParamInterface<bool> {};

// Spreads four humans over two civilizations and three houses, fires one tick of either bonus and
// expects the sum of their trip incomes, with one delivery each.
TEST_P(BonusTickTest, EveryTickPaysOneTripOfEveryBoughtHuman) {
    SavedWorld saved;
    saved.civilizations.push_back({Vik, 3});
    saved.houses.push_back({Cro, Houses::Center, 1});
    saved.houses.push_back({Vik, Houses::Left, 1});
    saved.humans = {{Cro, Houses::Left, Humans::Upper, 2},
                    {Cro, Houses::Left, Humans::Center, 5},
                    {Cro, Houses::Center, Humans::Upper, 1},
                    {Vik, Houses::Left, Humans::Upper, 3}};
    saved.buildings.push_back({Vik, Buildings::Center, 2});
    Start(saved);
    const std::vector<HumanInfo*> bought = {
        Human(Cro, Houses::Left, Humans::Upper), Human(Cro, Houses::Left, Humans::Center),
        Human(Cro, Houses::Center, Humans::Upper), Human(Vik, Houses::Left, Humans::Upper)};
    std::map<HumanInfo*, int> deliveries;
    Aeon::Rx::CompositeDisposable watch;
    // Summed before the tick, from the income each human shows at that moment, booster and
    // building factors included.
    double expected = 0;
    for (HumanInfo* h : bought) {
        ASSERT_TRUE(h->IsUnlocked.Value());
        watch.Add(h->EnterInTownHall.Subscribe([&deliveries, h](const float&) { ++deliveries[h]; }));
        expected += h->CurrentTotalIncome.Value();
    }
    CRuler* rulerContract = ruler.get();
    CBird* birdContract = bird.get();
    const double before = Resources();
    if (GetParam())
        rulerContract->Tick.Execute();
    else
        birdContract->Tick.Execute();
    // Every delivery may be rounded to a tenth on its own, so the tolerance grows with the number
    // of humans, here four times the single one.
    EXPECT_NEAR(Resources() - before, expected, bought.size() * TenthRounding);
    for (HumanInfo* h : bought) EXPECT_EQ(deliveries[h], 1);
    EXPECT_EQ(deliveries.size(), bought.size()) << "nobody who is not bought delivers";
}

// Bool() yields false and true: false fires the bird's tick, true the ruler's.
INSTANTIATE_TEST_SUITE_P(Bonus, BonusTickTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ruler" : "Bird"); });

// Changes one input at a time, first a building, then its level, then a second human, and expects
// the world's total to follow without a frame in between.
TEST_F(WorldTest, TheTotalIncomePerSecondFollowsTheHumansAndTheBuildingFactors) {
    Start();
    HumanInfo* first = Human(Cro, Houses::Left, Humans::Upper);
    const float one = first->ResourcesPerSec.Value();
    EXPECT_FLOAT_EQ(game->TotalResourcesPerSec.Value(), one);

    Building(Cro, Buildings::Bottom)->IsUnlocked.SetValue(true); // as its view does once it is paid
    const float factor = Table(Cro).BUILDINGS[0].buildingsIncomeCoef;
    EXPECT_FLOAT_EQ(Civ(Cro)->BuildingsMultiplier.Value(), factor);
    EXPECT_FLOAT_EQ(game->TotalResourcesPerSec.Value(), one * factor);
    // A first start has no building records, so the unlock above must have created exactly one.
    // The assertion also guards the index on the next line.
    ASSERT_EQ(userData->Buildings->Count(), 1);
    // Held by reference, so the check after the level change reads the same record and shows that
    // it was updated in place.
    const auto& record = *(*userData->Buildings)[0];
    EXPECT_EQ(record.CivilizationTypeRx.Value(), Cro);
    EXPECT_EQ(record.BuildingTypeRx.Value(), Buildings::Bottom);
    EXPECT_EQ(record.LevelRx.Value(), 1);
    EXPECT_EQ(record.PrestigeRx.Value(), 1);

    Building(Cro, Buildings::Bottom)->Level.SetValue(2); // as the building window does
    EXPECT_EQ(record.LevelRx.Value(), 2);
    EXPECT_FLOAT_EQ(game->TotalResourcesPerSec.Value(), one * Table(Cro).BUILDINGS[1].buildingsIncomeCoef);

    Human(Cro, Houses::Left, Humans::Center)->IsUnlocked.SetValue(true); // as the human window does
    const float two = Human(Cro, Houses::Left, Humans::Center)->ResourcesPerSec.Value();
    EXPECT_GT(two, 0);
    // The factor applies to the sum of both humans. Level 2 reads entry 1 of the building table.
    EXPECT_FLOAT_EQ(game->TotalResourcesPerSec.Value(), (one + two) * Table(Cro).BUILDINGS[1].buildingsIncomeCoef);
}

} // namespace
} // namespace WorldTesting
