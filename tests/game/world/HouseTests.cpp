// House caps, upgrade readiness and what the player can afford, through the real game scene.
#include "tests/game/world/WorldFixture.h"

namespace WorldTesting {
namespace {

// Loads one-house saves into the game scene and checks what the house and its humans work out from
// levels, caps and resources. HouseWith builds the save, Start loads it, and the tests read the
// flags straight after setting a level or executing a resource command, with no frames stepped
// between. A new house level alone refreshes neither the upgrade flag nor affordability, so each
// test follows it with the human or resource change that does. Expected prices come from the
// civilization's own table.
constexpr auto Cro = Civilizations::CroMagnons;

struct CapCase {
    int houseLevel;
    int upper, center, bottom; // 0: not bought
    bool canUpgrade;
    bool fullUpgraded;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CapCase; a failing row then prints its levels.
void PrintTo(const CapCase& c, std::ostream* os) {
    *os << "house " << c.houseLevel << ", humans " << c.upper << " " << c.center << " " << c.bottom;
}

class HouseCapTest : public WorldTest, public ::testing::WithParamInterface<CapCase> {};

// The default humans are cleared so that the save holds just the levels passed in. A level of 0
// writes no record: 5, 5, 0 saves two humans, and the absent third keeps the house from being
// ready.
SavedWorld HouseWith(int houseLevel, int upper, int center, int bottom) {
    SavedWorld saved;
    saved.houses = {{Cro, Houses::Left, houseLevel}};
    saved.humans.clear();
    const std::pair<Humans, int> levels[] = {{Humans::Upper, upper}, {Humans::Center, center}, {Humans::Bottom, bottom}};
    for (auto [type, level] : levels) {
        if (level > 0) saved.humans.push_back({Cro, Houses::Left, type, level});
    }
    return saved;
}

TEST_P(HouseCapTest, AHouseCanBeUpgradedOnceAllItsHumansStandAtItsCap) {
    const CapCase& c = GetParam();
    Start(HouseWith(c.houseLevel, c.upper, c.center, c.bottom));
    HouseInfo* house = House(Cro, Houses::Left);
    EXPECT_EQ(house->Level.Value(), c.houseLevel);
    EXPECT_EQ(house->CanUpgrade.Value(), c.canUpgrade);
    EXPECT_EQ(house->FullUpgraded.Value(), c.fullUpgraded);
}

// The cap is five per house level: 5, 10, 15. One human below it is enough to block the upgrade,
// while levels above it count as reached, as in 10, 5, 15 for a level-1 house. At level 3 with all
// at 15 both flags are true together.
INSTANTIATE_TEST_SUITE_P(Caps, HouseCapTest,
                         ::testing::Values(CapCase{1, 5, 5, 5, true, false}, CapCase{1, 5, 5, 4, false, false},
                                           CapCase{1, 5, 5, 0, false, false}, CapCase{1, 10, 5, 15, true, false},
                                           CapCase{2, 10, 10, 10, true, false}, CapCase{2, 5, 10, 10, false, false},
                                           CapCase{3, 15, 15, 15, true, true}, CapCase{3, 15, 15, 14, false, false},
                                           CapCase{3, 10, 15, 15, false, false}));

TEST_F(WorldTest, EveryChangeOfAHumansLevelReevaluatesItsHouse) {
    Start(HouseWith(1, 5, 5, 4));
    HouseInfo* house = House(Cro, Houses::Left);
    HumanInfo* bottom = Human(Cro, Houses::Left, Humans::Bottom);
    EXPECT_FALSE(house->CanUpgrade.Value());
    bottom->Level.SetValue(5); // as the human window does
    EXPECT_TRUE(house->CanUpgrade.Value());

    // The house window upgrades the house and clears the flag; the house's own level does not re-evaluate.
    house->CanUpgrade.SetValue(false);
    house->Level.SetValue(3);
    EXPECT_FALSE(house->CanUpgrade.Value());
    for (HumanInfo* h : house->Humans()) h->Level.SetValue(15);
    EXPECT_TRUE(house->CanUpgrade.Value());
    EXPECT_TRUE(house->FullUpgraded.Value());
    const auto saved = Saved();
    EXPECT_EQ(saved["HousesRx"][0]["LevelRx"]["Value"], 3) << "the record follows the house";
    for (const auto& h : saved["HumansRx"]) EXPECT_EQ(h["LevelRx"]["Value"], 15) << "and the humans";
}

TEST_F(WorldTest, AffordabilityFollowsTheResourcesAndTheHouseCap) {
    Start(HouseWith(1, 2, 3, 5));
    HouseInfo* house = House(Cro, Houses::Left);
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    HumanInfo* center = Human(Cro, Houses::Left, Humans::Center);
    HumanInfo* bottom = Human(Cro, Houses::Left, Humans::Bottom);
    ASSERT_TRUE(upper->NextLevelData.Value() && center->NextLevelData.Value() && bottom->NextLevelData.Value());
    // The next level is entry Level.
    const auto& humans = Table(Cro).HUMANS;
    // The table counts from zero and entry 0 is the purchase, so a human at level 2 pays entry 2
    // to reach level 3.
    EXPECT_FLOAT_EQ(upper->NextLevelData.Value()->price, humans[2].Cost(0, 0));
    EXPECT_FLOAT_EQ(center->NextLevelData.Value()->price, humans[3].Cost(0, 1));
    const float upperPrice = upper->NextLevelData.Value()->price;
    const float centerPrice = center->NextLevelData.Value()->price;
    const float bottomPrice = bottom->NextLevelData.Value()->price;
    // Each human is compared with the whole balance on its own, so the largest price covers any
    // one of them. Including the bottom human's price leaves the cap as the reason it is refused.
    const double both = std::max({upperPrice, centerPrice, bottomPrice});

    userData->AddResourcesWithoutExp.Execute(both);
    EXPECT_TRUE(upper->EnoughResourcesForUpgrade.Value());
    EXPECT_TRUE(center->EnoughResourcesForUpgrade.Value());
    EXPECT_FALSE(bottom->EnoughResourcesForUpgrade.Value()) << "a level-1 house holds its humans at 5";
    EXPECT_EQ(house->HumanCountReadyForUpgrade.Value(), 2);

    // Brings the balance down to the cheaper price. With prices of 30 and 50 it leaves 30 and one
    // human ready; equal prices leave both ready.
    userData->SubtractResources.Execute(Resources() - std::min(upperPrice, centerPrice));
    EXPECT_EQ(house->HumanCountReadyForUpgrade.Value(), upperPrice == centerPrice ? 2 : 1);

    // A higher house lifts the cap; the next resource change shows it.
    house->Level.SetValue(2);
    EXPECT_FALSE(bottom->EnoughResourcesForUpgrade.Value());
    userData->AddResourcesWithoutExp.Execute(bottomPrice);
    EXPECT_TRUE(bottom->EnoughResourcesForUpgrade.Value());

    // At the top level the next-level entry stays the last one.
    const int top = static_cast<int>(humans.size());
    // Index top would be one past the end of the table, so the entry has to stop at top - 1.
    upper->Level.SetValue(top);
    EXPECT_FLOAT_EQ(upper->NextLevelData.Value()->price, humans[static_cast<size_t>(top - 1)].Cost(0, 0));
}

TEST_F(WorldTest, ANotYetBoughtHumansAffordabilityIsItsPurchase) {
    Start();
    HumanInfo* center = Human(Cro, Houses::Left, Humans::Center);
    ASSERT_FALSE(center->IsUnlocked.Value());
    const float price = Table(Cro).HUMANS[0].Cost(0, 1);
    EXPECT_FLOAT_EQ(center->NextLevelData.Value()->price, price);
    userData->SubtractResources.Execute(Resources());
    // Stops half a unit short, then adds the half, to show that a balance equal to the price is
    // enough.
    userData->AddResourcesWithoutExp.Execute(price - 0.5);
    EXPECT_FALSE(center->EnoughResourcesForUpgrade.Value());
    userData->AddResourcesWithoutExp.Execute(0.5);
    EXPECT_TRUE(center->EnoughResourcesForUpgrade.Value());
}

} // namespace
} // namespace WorldTesting
