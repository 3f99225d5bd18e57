/*
 * Opens one of the three windows over a chosen entity, draws it with the software renderer and
 * measures how much of the preview box the entity's picture covers. The measure is a difference:
 * the box is sampled with the preview shown and again with it hidden. The window is opened and its
 * pop-in run before the renderer is attached, so that few of the slow software frames are drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/windows/WindowsFixture.h"
#include "tests/support/engine/TestScreen.h"

namespace WindowsTesting {
namespace {

// One window as the player sees it: which window, over which civilization's entity, at which stage.
struct PictureCase {
    const char* name;
    char window; // 'B' building, 'H' house, 'T' town hall
    Civilizations civilization;
    int level;
    // Read for buildings and town halls only; a house has no stage, so its cases carry a 1 that
    // has no effect.
    int prestige;
};

class WindowPictureTest : public WindowsTest, public ::testing::WithParamInterface<PictureCase> {};

// Drawn by the software renderer, each window shows its entity's picture in the preview box: a good share of the
// box differs clearly from the plain back colour. AEON_WINDOW_SHOTS=<folder> also writes the pictures there.
TEST_P(WindowPictureTest, ThePreviewIsDrawnInItsBox) {
    const PictureCase c = GetParam();
    SavedWorld saved;
    saved.level = 30;
    saved.resources = 5e6;
    saved.civilizations = {{Civilizations::CroMagnons, 6, 2}};
    // Gives the entity's civilization a record of its own. Cro-Magnons already have one, and a
    // second would be a duplicate.
    if (c.civilization != Civilizations::CroMagnons) saved.civilizations.push_back({c.civilization, 1, 1});
    saved.houses = {{Civilizations::CroMagnons, Houses::Left, 1}};
    saved.humans = {{Civilizations::CroMagnons, Houses::Left, Humans::Upper, 3}};
    if (c.window == 'T') {
        for (auto& civ : saved.civilizations) {
            // Overwrites the record in place, so the list still holds one entry per civilization.
            if (civ.type == c.civilization) civ = {c.civilization, c.level, c.prestige};
        }
    } else if (c.window == 'B') {
        saved.buildings = {{c.civilization, Buildings::Center, c.level, c.prestige}};
    } else {
        saved.houses.push_back({c.civilization, Houses::Center, c.level});
        // One resident is two levels below the house's cap and one is exactly at it: 13 and 15 for
        // a level 3 house, 3 and 5 for level 1. The picture thus shows both a row that can be
        // upgraded and a ready one.
        saved.humans.push_back({c.civilization, Houses::Center, Humans::Upper, 5 * c.level - 2});
        saved.humans.push_back({c.civilization, Houses::Center, Humans::Center, 5 * c.level});
    }
    Begin(saved);
    UIBaseX* window = nullptr;
    if (c.window == 'T') {
        Civ(c.civilization)->InTownHall.SetValue(true);
        window = townHall;
    } else if (c.window == 'B') {
        Building(c.civilization, Buildings::Center)->InBuilding.SetValue(true);
        window = building;
    } else {
        House(c.civilization, Houses::Center)->InHouse.SetValue(true);
        window = house;
    }
    rt.Step(1.1);
    ASSERT_TRUE(IsCurrent(window));
    // Drawn from here on only: the pop-in has ended, and software frames are slow.
    auto screen = Aeon::Testing::TestScreen::Software(rt);
    ASSERT_NE(screen->Software(), nullptr);
    rt.Frames(1);
    // The house window keeps its preview background at another place in the panel than the other
    // two.
    const char* box = c.window == 'H' ? "Panel/PreviewBack" : "Panel/PreviewBox/PreviewBack";
    auto* rect = dynamic_cast<Aeon::RectTransform*>(&Part(window, box)->GetTransform());
    ASSERT_NE(rect, nullptr);
    const Aeon::RectF r = rect->ScreenRect();
    const Aeon::Color back = Part(window, box)->GetComponent<Aeon::Image>()->GetColor();
    // Samples of the box that differ clearly from its plain back colour.
    auto marked = [&] {
        int n = 0;
        for (int y = static_cast<int>(r.y) + 30; y < static_cast<int>(r.YMax()) - 30; y += 2) {
            for (int x = static_cast<int>(r.x) + 30; x < static_cast<int>(r.XMax()) - 30; x += 2) {
                const Aeon::Color32 p = screen->Software()->PixelAt(x, y);
                // Adds up the differences of the three channels. A pixel 26 steps of 255 away in
                // each channel gives about 0.306 and counts; one 25 steps away gives about 0.294
                // and does not.
                const float d = std::fabs(p.r / 255.0f - back.r) + std::fabs(p.g / 255.0f - back.g) +
                                std::fabs(p.b / 255.0f - back.b);
                n += d > 0.3f;
            }
        }
        return n;
    };
    // The same grid as in marked(): a 400 by 300 box gives 170 * 120 = 20400 samples. The
    // assertion after it catches a box too small to measure, where the comparison at the end would
    // mean nothing.
    const int total = (static_cast<int>(r.w) - 60) / 2 * ((static_cast<int>(r.h) - 60) / 2);
    ASSERT_GT(total, 0);
    const int withPreview = marked();
    if (const char* folder = std::getenv("AEON_WINDOW_SHOTS")) {
        std::string error;
        EXPECT_TRUE(screen->Software()->SavePng(std::filesystem::path(folder) / (std::string(c.name) + ".png"), error))
            << error;
    }
    UI::UIPreview* preview = c.window == 'T'   ? townHall->Preview()
                             : c.window == 'B' ? building->Preview()
                                               : house->Preview();
    ASSERT_NE(preview, nullptr);
    // Hiding only the preview leaves text, marks and buttons over the box as they were, so
    // subtracting the second count removes them and leaves the entity's picture.
    preview->GameObject().SetActive(false);
    rt.Frames(1);
    // More than a twentieth of the samples must belong to the picture; for the 20400 above that is
    // more than 1020.
    EXPECT_GT(withPreview - marked(), total / 20) << "the entity's picture covers a good part of its box";
}
INSTANTIATE_TEST_SUITE_P(Windows, WindowPictureTest,
                         ::testing::Values(PictureCase{"BuildingFirstStage", 'B', Civilizations::CroMagnons, 2, 1},
                                           PictureCase{"BuildingLateStage", 'B', Civilizations::Romans, 20, 5},
                                           PictureCase{"BuildingStageAdvance", 'B', Civilizations::Vikings, 10, 2},
                                           PictureCase{"HouseFirstLevel", 'H', Civilizations::CroMagnons, 1, 1},
                                           PictureCase{"HouseLateLevel", 'H', Civilizations::Chinese, 3, 1},
                                           PictureCase{"TownHallFirstStage", 'T', Civilizations::CroMagnons, 2, 1},
                                           PictureCase{"TownHallLateStage", 'T', Civilizations::Arabs, 17, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace WindowsTesting
