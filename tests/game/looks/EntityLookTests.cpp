/*
 * Loads the shipped game scene and checks which of its two looks an object of a settlement shows:
 * a skeleton wearing a numbered skin, or the plot sprite beneath it. The fixture loads the scene
 * anew for each test, and its helpers take paths below "World/". One test reads the looks as they
 * stand after loading. The other writes to the house and building components and reads the looks
 * again through the same helpers.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/EntityView.h"
#include "game/components/HouseInfo.h"
#include "tests/support/TestRuntime.h"

using namespace Tessel::Aeonfold;
using Aeon::Testing::TestRuntime;

namespace {

class EntityLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.LoadScene("GameProd");
        // The looks are read only after these frames, once the loaded scene has had a few updates.
        rt.Frames(5);
    }
    Aeon::SceneObject& Object(const std::string& path) {
        Aeon::SceneObject* o = rt.Engine().ActiveScene()->Find("World/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Components::EntityView& ViewOf(const std::string& path) {
        return *Object(path).GetComponent<Components::EntityView>();
    }
    // A view that has no skeleton counts as not shown, just like one whose skeleton object is
    // inactive in the hierarchy.
    bool SkeletonShown(const std::string& path) {
        auto* skeleton = ViewOf(path).SkeletonView();
        return skeleton && skeleton->GameObject().ActiveInHierarchy();
    }
    // Both switches must be on: an inactive object or an invisible sprite is enough to count the
    // plot as hidden.
    bool PlotShown(const std::string& path) {
        auto* plot = Object(path).Find("Plot");
        return plot->ActiveInHierarchy() && plot->GetComponent<Aeon::SpriteRenderer>()->Visible();
    }
    TestRuntime rt;
};

TEST_F(EntityLookTest, AFreshWorldShowsTheBoughtHouseAndPlotsForTheRest) {
    EXPECT_EQ(ViewOf("CroMagnons").ShownSkin(), "skins_upgrade_1");
    EXPECT_EQ(ViewOf("CroMagnons/Houses/Left").ShownSkin(), "skins_upgrade_1");
    EXPECT_TRUE(SkeletonShown("CroMagnons/Houses/Left"));
    EXPECT_FALSE(PlotShown("CroMagnons/Houses/Left"));
    for (const char* unbought : {"CroMagnons/Houses/Center", "CroMagnons/Houses/Right", "CroMagnons/Buildings/Bottom",
                                 "CroMagnons/Buildings/Center", "CroMagnons/Buildings/Upper"}) {
        EXPECT_FALSE(SkeletonShown(unbought)) << unbought;
        EXPECT_TRUE(PlotShown(unbought)) << unbought;
    }
    EXPECT_FALSE(SkeletonShown("Vikings")) << "a locked civilization's town hall is not drawn";
    EXPECT_NE(Object("Vikings/Houses/Center")
                  .Find("Plot")
                  ->GetComponent<Aeon::SpriteRenderer>()
                  ->Sprite()
                  .path.find("Civs/Vikings/plot.svg"),
              std::string::npos)
        << "each civilization shows its own plot";
    // Read from the name of the skeleton data and not from what is drawn, so the check holds
    // whether or not the building is shown.
    EXPECT_NE(ViewOf("Vikings/Buildings/Upper").SkeletonView()->Skeleton().Data().Name().find("Vikings"),
              std::string::npos)
        << "and its own skeletons";
}

TEST_F(EntityLookTest, BuyingAndUpgradingChangesWhatIsShown) {
    auto* house = Object("CroMagnons/Houses/Left").GetComponent<Components::HouseInfo>();
    // No frame runs between this write and the check, so the view has to follow the value as it
    // changes: level 3 gives skins_upgrade_3.
    house->Level.SetValue(3);
    EXPECT_EQ(ViewOf("CroMagnons/Houses/Left").ShownSkin(), "skins_upgrade_3");

    auto* building = Object("CroMagnons/Buildings/Bottom").GetComponent<Components::BuildingInfo>();
    // Again no frame runs: unlocking swaps the plot for the skeleton, and the prestige picks the
    // skin, 2 giving skins_upgrade_2.
    building->IsUnlocked.SetValue(true);
    building->Prestige.SetValue(2);
    EXPECT_TRUE(SkeletonShown("CroMagnons/Buildings/Bottom"));
    EXPECT_FALSE(PlotShown("CroMagnons/Buildings/Bottom"));
    EXPECT_EQ(ViewOf("CroMagnons/Buildings/Bottom").ShownSkin(), "skins_upgrade_2");
    building->Prestige.SetValue(9); // past the last skin: the last one stays
    EXPECT_EQ(ViewOf("CroMagnons/Buildings/Bottom").ShownSkin(), "skins_upgrade_5");
}

} // namespace
