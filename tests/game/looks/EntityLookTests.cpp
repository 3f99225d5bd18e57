#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/components/BuildingInfo.h"
#include "game/components/HouseInfo.h"
#include "tests/support/TestRuntime.h"

using namespace Tessel::Aeonfold;
using Aeon::Testing::TestRuntime;

namespace {

class EntityLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.LoadScene("GameProd");
        rt.Frames(5);
    }
    Aeon::SceneObject& Object(const std::string& path) {
        Aeon::SceneObject* o = rt.Engine().ActiveScene()->Find("World/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Aeon::Skeletal::Skeleton& SkeletonOf(const std::string& path) {
        return Object(path).GetComponent<Aeon::Skeletal::SkeletonAnimation>()->Skeleton();
    }
    bool PlotShown(const std::string& path) {
        return Object(path).Find("Plot")->GetComponent<Aeon::SpriteRenderer>()->Visible();
    }
    TestRuntime rt;
};

TEST_F(EntityLookTest, AFreshWorldShowsTheBoughtHouseAndPlotsForTheRest) {
    EXPECT_EQ(SkeletonOf("CroMagnons/TownHall").SkinName(), "skins_upgrade_1");
    EXPECT_EQ(SkeletonOf("CroMagnons/Houses/Left").SkinName(), "skins_upgrade_1");
    EXPECT_EQ(SkeletonOf("CroMagnons/Houses/Left").GetColor().a, 1.0f);
    EXPECT_FALSE(PlotShown("CroMagnons/Houses/Left"));
    for (const char* unbought : {"CroMagnons/Houses/Center", "CroMagnons/Houses/Right", "CroMagnons/Buildings/Bottom",
                                 "CroMagnons/Buildings/Center", "CroMagnons/Buildings/Upper"}) {
        EXPECT_EQ(SkeletonOf(unbought).GetColor().a, 0.0f) << unbought;
        EXPECT_TRUE(PlotShown(unbought)) << unbought;
    }
    EXPECT_NE(Object("Vikings/Houses/Left")
                  .Find("Plot")
                  ->GetComponent<Aeon::SpriteRenderer>()
                  ->Sprite()
                  .path.find("Civs/Vikings/plot.svg"),
              std::string::npos)
        << "each civilization shows its own plot";
}

TEST_F(EntityLookTest, BuyingAndUpgradingChangesWhatIsShown) {
    auto* house = Object("CroMagnons/Houses/Left").GetComponent<Components::HouseInfo>();
    house->Level.SetValue(3);
    EXPECT_EQ(SkeletonOf("CroMagnons/Houses/Left").SkinName(), "skins_upgrade_3");

    auto* building = Object("CroMagnons/Buildings/Bottom").GetComponent<Components::BuildingInfo>();
    building->Level.SetValue(1);
    building->Prestige.SetValue(2);
    EXPECT_EQ(SkeletonOf("CroMagnons/Buildings/Bottom").GetColor().a, 1.0f);
    EXPECT_FALSE(PlotShown("CroMagnons/Buildings/Bottom"));
    EXPECT_EQ(SkeletonOf("CroMagnons/Buildings/Bottom").SkinName(), "skins_upgrade_2");
    building->Prestige.SetValue(9); // past the last skin: the last one stays
    EXPECT_EQ(SkeletonOf("CroMagnons/Buildings/Bottom").SkinName(), "skins_upgrade_5");
}

} // namespace
