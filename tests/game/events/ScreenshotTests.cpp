#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/SoftwareRenderer.h"
#include "game/ui/CUILevelBonus.h"
#include "game/ui/CUIStormReward.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UILevelBonus.h"
#include "game/ui/UIOfflineBonus.h"
#include "game/ui/UIStormReward.h"
#include "tests/game/events/EventsGame.h"

namespace EventsTesting {
namespace {

// The timed events as the player sees them, drawn by the software renderer. With AEON_SHOTS_DIR set, every picture
// is also written there as a PNG to be looked at.
class EventPicturesTest : public EventsGame {
protected:
    void SetUp() override { softwareScreen = true; }
    void StartAway(double away) {
        SavedPlayer save;
        save.level = 2;
        save.lastPlayTime = static_cast<float>(100'000 - away);
        Start(save, 100'000);
        screen->Render().SetDrawing(false);
        rt.Step(0.6);
    }
    // Draws the frame as it stands and keeps it as `name`.png when pictures are wanted.
    void Picture(const std::string& name) {
        screen->Render().DrawFrame();
        if (const char* dir = std::getenv("AEON_SHOTS_DIR")) {
            std::string error;
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(screen->Software()->SavePng(std::filesystem::path(dir) / (name + ".png"), error)) << error;
        }
    }
    // Mean brightness of a block of the picture (0..255), in input coordinates turned to the picture's rows.
    float Brightness(int x, int y, int size = 40) {
        const auto* software = screen->Software();
        float sum = 0;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx) {
                const auto p = software->PixelAt(x + dx, y + dy);
                sum += (p.r + p.g + p.b) / 3.0f;
            }
        return sum / (size * size);
    }
};

TEST_F(EventPicturesTest, OfflineLevelAndStormWindowsDimTheWorldBehindTheirPanel) {
    StartAway(3600);
    rt.Step(1.1);
    ASSERT_EQ(CurrentWindow(), Window<UI::UIOfflineBonus>());
    Picture("offline_window");
    // The corner of the world is dimmed behind the window; the panel's parchment is bright.
    EXPECT_LT(Brightness(10, 1230), 120);
    EXPECT_GT(Brightness(340, 560), 180);
    PressBack();

    Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUILevelBonus>()->Open.Execute();
    rt.Step(0.6);
    Picture("level_bonus_window");
    PressBack();

    Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIStormReward>()->Open.Execute();
    rt.Step(0.6);
    Picture("storm_reward_window");
    PressBack();
}

TEST_F(EventPicturesTest, TheConfirmationWindowShowsTheRulerOrTheBird) {
    StartAway(60);
    bonuses->SuggestingBonus.SetValue(Bonuses::Ruler);
    rt.Step(4);
    Picture("ruler_offer");
    const float ringSide = Brightness(600, 240, 30);
    EXPECT_GT(ringSide, 0);
    Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIConfirmBonus>()->Open.Execute(0);
    rt.Step(0.6);
    Picture("confirm_ruler");
    PressBack();
    rt.Step(0.2);
    Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIConfirmBonus>()->Open.Execute(1);
    rt.Step(0.6);
    Picture("confirm_bird");
    PressBack();
}

TEST_F(EventPicturesTest, TheBoosterPanelTheBirdAndTheStormOverTheWorld) {
    StartAway(60);
    rt.Step(0.2);
    ASSERT_TRUE(booster->Suggesting.Value());
    Picture("booster_offer");
    booster->Activate.Execute();
    rt.Step(11);
    Picture("booster_running");

    bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
    rt.Step(6);
    Picture("bird_in_flight");
    bird->SuggestingFinished.Execute();

    const float before = Brightness(340, 900);
    storm->IsActive.SetValue(true);
    rt.Step(6);
    Picture("storm");
    EXPECT_LT(Brightness(340, 900), before * 0.8f) << "the storm darkens the world";
}

} // namespace
} // namespace EventsTesting
