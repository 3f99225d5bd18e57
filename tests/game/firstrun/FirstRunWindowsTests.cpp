/*
 * Plays the real game scene on a saved game that is past its first run and checks the settings
 * switches, the links, the storm stage of the tutorial, the exit question and the developer
 * window. The fixture puts the saved game into the runtime's fake store, loads the scene, steps
 * past the opening cover and then looks up the managers the tests read. Tests act by taps and the
 * back key, and read the outcome from scene objects, user data and the fakes. Each start builds a
 * new runtime, so pointers and references taken from an earlier run must not be used after a
 * restart.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/app/App.h"
#include "game/components/StormInfo.h"
#include "game/components/TutorialStage.h"
#include "game/managers/CStorm.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/managers/MLocalize.h"
#include "game/ui/UIDev.h"
#include "game/ui/UIExitFromGame.h"
#include "game/ui/UIMain.h"
#include "game/ui/UISettings.h"
#include "game/ui/UITutorial.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace {

using namespace Tessel::Aeonfold;
using Aeon::LogLevel;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIManagerX;
using Orvane::Common::Modules::UI::VisibilityState;
namespace Vibrations = Orvane::Common::Modules::Vibrations;

// A game past its first run: the notice accepted, the tutorial done.
const char* const PlayedGame =
    R"({"PlayerNameRx":{"Value":"Player"},"LevelRx":{"Value":1},"LastOpenedCivRx":{"Value":1},)"
    R"("AllResourcesAmountRx":{"Value":1},"ViewedPrivacyNoticeRx":{"Value":true},"TutorialDataRx":{"Value":)"
    R"({"tutorialStage":12,"tutorialIsCompleted":true,"completedStages":[1,2,3,4,5,6,7,8,9,10,11]}}})";

// The real game scene on a played game, with the screen and the player's fingers; the runtime can be started
// again on what the last one stored.
class PlayedGameTest : public ::testing::Test {
protected:
    // A fatal assertion inside Start also counts against SetUp, and gtest then skips the test
    // body, so the tests may use the looked-up pointers without checking them again.
    void SetUp() override { Start(PlayedGame); }
    void TearDown() override {
        // The language table is reached by a static call and not through the runtime, so a
        // language chosen in one test could outlast it. The developer window test ends in Russian,
        // for example, while other tests compare English captions.
        Managers::MLocalize::Table().SetLanguage("English");
        // Asks the runtime that is alive at the end; logs of a runtime replaced by a restart are
        // not looked at.
        if (rt) {
            EXPECT_EQ(rt->Logs().Count(LogLevel::Exception), 0);
        }
    }

    // Can be called several times in one test, as Restart and the developer window test do.
    // Without settings nothing is written under "SettingsData", so the game starts as if none had
    // been saved.
    void Start(const std::string& gameData, const std::optional<std::string>& settings = std::nullopt,
               bool developer = false) {
        // The screen was built on the runtime, so it has to go first, while that runtime still
        // exists.
        screen.reset();
        rt.reset();
        rt.emplace();
        // The stored texts and the developer mode must be in place before LoadScene, because the
        // scene reads its starting state from them.
        rt->Fakes().store.Set("GameData", gameData);
        if (settings) rt->Fakes().store.Set("SettingsData", *settings);
        rt->Engine().SetDeveloperMode(developer);
        screen.emplace(*rt);
        rt->LoadScene("GameProd");
        rt->Step(1.2); // the world is bound and the main screen's cover has lifted
        // After a restart these members still refer to the earlier run until the lines below
        // replace them. A lookup added to the fixture belongs here too, or it would go stale.
        manager = rt->Engine().ActiveScene()->FindObjectOfType<UIManagerX>();
        ASSERT_NE(manager, nullptr);
        ui = Orvane::Common::Modules::Modules::All.Resolve<CUI>();
        userData = App::Managers.Resolve<CUserData>();
        ASSERT_NE(userData, nullptr);
    }
    // Stops this run as the shell does and starts a new one on what it stored.
    void Restart() {
        rt->Engine().Quit();
        // Both texts are copied out before Start, which destroys this runtime together with its
        // fake store. They are read after Quit so that they hold what the shutdown saved.
        const auto game = rt->Fakes().store.Get("GameData");
        const auto settings = rt->Fakes().store.Get("SettingsData");
        // A missing saved game ends Restart but not the test that called it. Missing settings are
        // allowed and are simply passed on as empty.
        ASSERT_TRUE(game.has_value());
        Start(*game, settings);
    }

    Aeon::SceneObject& Object(const std::string& path) {
        Aeon::SceneObject* o = rt->Engine().ActiveScene()->Find(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return *o;
    }
    void Tap(const std::string& path) { screen->Tap(Object(path)); }
    // The picture a settings row's icon shows: "sound", "sound_off", ...
    std::string IconOf(const std::string& row) {
        // The icon's sprite path is turned into a short name, so that tests can compare it with a
        // plain word.
        auto* icon = Object(std::string(Settings) + "/Panel/" + row + "/Icon").GetComponent<Aeon::Image>();
        if (!icon) return "<no icon>";
        const std::string& path = icon->Sprite().path;
        const std::string prefix = "Art/UI/icon_";
        // A path with another beginning, or one too short to hold the four-character ending, is
        // returned whole, so a failed comparison prints the real path.
        if (path.rfind(prefix, 0) != 0 || path.size() < prefix.size() + 4) return path;
        // Cuts the 12 characters of the prefix and the last 4. For "Art/UI/icon_music_off.png", 25
        // characters long, this takes 9 characters from position 12 and gives "music_off".
        return path.substr(prefix.size(), path.size() - prefix.size() - 4);
    }
    Orvane::Common::Modules::UI::UIBaseX* Current() const { return ui->CurrentWindow.Value(); }

    // Members are destroyed in reverse order: the shared pointers are released first, then the
    // screen, then the runtime that the screen was built on. Keep the runtime declared first.
    std::optional<Aeon::Testing::TestRuntime> rt;
    std::optional<Aeon::Testing::TestScreen> screen;
    // Not owned: it points into the active scene and is good until the next Start.
    UIManagerX* manager = nullptr;
    std::shared_ptr<CUI> ui;
    std::shared_ptr<CUserData> userData;

    static constexpr const char* Main = "App/Windows/UIManagerX/UIMain";
    static constexpr const char* Settings = "App/Windows/UIManagerX/UISettings";
    static constexpr const char* Exit = "App/Windows/UIManagerX/UIExitFromGame";
    static constexpr const char* Dev = "App/Windows/UIManagerX/UIDev";
};

// ---- settings ------------------------------------------------------------------------------------------------------

TEST_F(PlayedGameTest, TheMusicSwitchSilencesTheMusicAndThatSurvivesARestart) {
    auto& audio = rt->Fakes().audio;
    // The music has to be heard at the start, or the silence checked later would prove nothing.
    ASSERT_NE(audio.FindVoice("BackgroundMusic"), nullptr);
    EXPECT_GT(audio.FindVoice("BackgroundMusic")->volume, 0.0f);

    Tap(std::string(Main) + "/TopBar/SettingsButton");
    auto* settings = manager->Window<UI::UISettings>();
    ASSERT_EQ(Current(), settings);
    rt->Step(0.5);
    auto* musicText = Object(std::string(Settings) + "/Panel/Music/Text").GetComponent<Aeon::Text>();
    EXPECT_EQ(musicText->GetText(), "Music: On");

    EXPECT_EQ(IconOf("Music"), "music");
    Tap(std::string(Settings) + "/Panel/Music/Toggle");
    EXPECT_EQ(IconOf("Music"), "music_off") << "the icon answers the tap at once";
    rt->Step(0.5);
    EXPECT_FALSE(userData->SettingsData->Value()->MusicRx.Value());
    EXPECT_EQ(musicText->GetText(), "Music: Off");
    // The voice must still exist after the switch: turning the music off is expected to bring its
    // volume to zero, not to remove it.
    ASSERT_NE(audio.FindVoice("BackgroundMusic"), nullptr);
    EXPECT_EQ(audio.FindVoice("BackgroundMusic")->volume, 0.0f) << "the music is silenced";
    EXPECT_GT(audio.Count(Aeon::Audio::AudioEventKind::Volume, "BackgroundMusic"), 0);

    // The back key closes the settings like their back button; the switch is saved with the game.
    screen->Input().PressBack();
    EXPECT_EQ(Current(), manager->Window<UI::UIMain>());
    Restart();
    EXPECT_FALSE(userData->SettingsData->Value()->MusicRx.Value());
    // Fetched through the new runtime, because the reference taken at the top belonged to the one
    // Restart destroyed. A voice that was never started counts as silent as well.
    const auto* music = rt->Fakes().audio.FindVoice("BackgroundMusic");
    EXPECT_TRUE(music == nullptr || music->volume == 0.0f) << "a restart keeps the music silent";
    EXPECT_TRUE(userData->SettingsData->Value()->SoundRx.Value()) << "the other switches stay as they were";

    Tap(std::string(Main) + "/TopBar/SettingsButton");
    auto* toggle = manager->Window<UI::UISettings>()->MusicToggle();
    // No step runs between the tap that opens the window and this check, so a knob that first
    // showed "on" and then slid over would fail here.
    EXPECT_EQ(toggle->KnobX(), toggle->KnobXFor(false)) << "the switch opens in the saved state at once";
    EXPECT_EQ(IconOf("Music"), "music_off") << "and its icon with it";
    EXPECT_EQ(IconOf("Sound"), "sound");
}

// Compares all three outputs after each flip, so a switch tied to another's output is caught, and
// not just one that does nothing.
TEST_F(PlayedGameTest, EachSwitchTurnsItsOwnOutputOffAndLeavesTheOthers) {
    auto vibrations = Orvane::Common::Modules::Modules::All.Resolve<Vibrations::CVibrationsManager>();
    ASSERT_NE(vibrations, nullptr);
    auto& audio = rt->Fakes().audio;
    // Looks the voice up again on each call; a missing voice counts as not heard.
    auto musicHeard = [&] {
        const auto* v = audio.FindVoice("BackgroundMusic");
        return v && v->volume > 0;
    };
    // The window's own opening sound says whether the effects are heard.
    auto openingHeard = [&] {
        // This check has a side effect the test relies on: it leaves the settings window open,
        // ready for the next toggle tap.
        Tap(std::string(Main) + "/TopBar/SettingsButton");
        rt->Frames(1);
        const auto* v = audio.FindVoice("WindowOpening");
        return v && v->volume > 0;
    };
    // Besides checking the start, this opens the settings window for the first pass of the loop.
    ASSERT_TRUE(openingHeard());
    ASSERT_TRUE(musicHeard());
    ASSERT_TRUE(vibrations->VibrationsEnabled.Value());

    struct Case {
        const char* row;
        bool sound, music, vibration; // what is still on after the flip
    };
    // The flips add up, since nothing is switched back on: after "Sound" the music and vibration
    // remain, after "Music" just the vibration, and after "Vibration" nothing. The cases therefore
    // depend on their order.
    for (const Case& c : {Case{"Sound", false, true, true}, Case{"Music", false, false, true},
                          Case{"Vibration", false, false, false}}) {
        SCOPED_TRACE(c.row);
        Tap(std::string(Settings) + "/Panel/" + c.row + "/Toggle");
        EXPECT_EQ(IconOf("Sound"), c.sound ? "sound" : "sound_off");
        EXPECT_EQ(IconOf("Music"), c.music ? "music" : "music_off");
        EXPECT_EQ(IconOf("Vibration"), c.vibration ? "vibration" : "vibration_off");
        // Back on the main screen, so that the settings button can be tapped again by the opening
        // check at the end of the pass.
        screen->Input().PressBack();
        EXPECT_EQ(musicHeard(), c.music);
        EXPECT_EQ(vibrations->VibrationsEnabled.Value(), c.vibration);
        // Must stay last in the pass, because it opens the window in which the next case taps its
        // toggle.
        EXPECT_EQ(openingHeard(), c.sound);
    }
}

// Taps the music switch a second time while its knob is still sliding, to see that value, position
// and colour all agree once it comes to rest.
TEST_F(PlayedGameTest, TwoQuickFlipsOfASwitchEndWithItsKnobBackInPlace) {
    Tap(std::string(Main) + "/TopBar/SettingsButton");
    rt->Step(0.5);
    auto* toggle = manager->Window<UI::UISettings>()->MusicToggle();
    const std::string path = std::string(Settings) + "/Panel/Music/Toggle";
    ASSERT_EQ(toggle->KnobX(), toggle->KnobXFor(true));
    // If both resting places were the same, the position checks below could not tell on from off.
    ASSERT_NE(toggle->KnobXFor(true), toggle->KnobXFor(false));

    Tap(path);
    rt->Frames(2);
    // Two frames into the slide the knob must lie strictly between its resting places, with "off"
    // on the left and "on" on the right.
    const float midway = toggle->KnobX();
    EXPECT_TRUE(toggle->IsMoving());
    EXPECT_LT(midway, toggle->KnobXFor(true)) << "it slides towards off";
    EXPECT_GT(midway, toggle->KnobXFor(false)) << "over its switch time, not at once";
    Tap(path);
    // The value is back on right after the second tap, although the knob has not arrived yet.
    EXPECT_TRUE(userData->SettingsData->Value()->MusicRx.Value());
    // The full switch time plus a tenth of a second, so the slide has surely ended whatever the
    // distance left to cover.
    rt->Step(toggle->SwitchTime() + 0.1);
    EXPECT_FALSE(toggle->IsMoving());
    EXPECT_EQ(toggle->KnobX(), toggle->KnobXFor(true));
    auto* track = Object(path).GetComponent<Aeon::Image>();
    // Colour channels run from 0 to 1, so the byte 0x5c becomes 92 / 255, about 0.36.
    EXPECT_EQ(track->GetColor(), (Aeon::Color{0x5c / 255.0f, 0xc4 / 255.0f, 0x4a / 255.0f, 1})) << "the on colour";
}

TEST_F(PlayedGameTest, TheLinksOpenTheConfiguredPagesInTheBrowser) {
    Tap(std::string(Main) + "/TopBar/SettingsButton");
    rt->Step(0.5);
    Tap(std::string(Settings) + "/Panel/PolicyButton");
    Tap(std::string(Settings) + "/Panel/RateButton");
    // The opener lists pages in the order they were opened, so the policy tapped first is entry 0.
    // Just a word of each address is compared, which leaves the configured pages free to change.
    const auto& opened = rt->Fakes().urlOpener.Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("privacy"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("store"), std::string::npos) << opened[1];
}

// ---- the first storm's stage -------------------------------------------------------------------------------------

TEST_F(PlayedGameTest, TheFirstStormAfterTheTutorialPointsTheHandAtTheCloudAndRecordsItsStageOnce) {
    auto storm = App::Managers.Resolve<CStorm>();
    auto tutorial = App::Managers.Resolve<CTutorial>();
    auto* cloud = rt->Engine().ActiveScene()->FindObjectOfType<Components::StormInfo>();
    auto* overlay = rt->Engine().ActiveScene()->FindObjectOfType<UI::UITutorial>();
    ASSERT_TRUE(storm && tutorial && cloud && overlay && cloud->CloudButton());
    // Switched on directly, so the test need not wait for a storm to come by itself.
    storm->IsActive.SetValue(true);
    rt->Step(0.5);
    ASSERT_NE(tutorial->CurrentStage.Value(), nullptr);
    EXPECT_EQ(tutorial->CurrentStage.Value()->StageNumber(), 12);
    ASSERT_NE(overlay->Hand(), nullptr);
    // Drawn by the overlay over the cloud's place on the screen (the sky tests follow it across the drift).
    EXPECT_TRUE(overlay->Hand()->GameObject().ActiveInHierarchy());
    EXPECT_EQ(overlay->Hand()->GameObject().GetComponentInParent<UI::UITutorial>(), overlay)
        << "a screen hand under the world's cloud would not be drawn";
    EXPECT_FALSE(overlay->AreaIsOn()) << "taps reach the cloud";

    // Claiming the storm's reward is what ends stage 12; the checks below look at what this leaves
    // behind.
    storm->ClaimReward.Execute();
    rt->Step(0.5);
    // The stored game lists stages 1 to 11 as completed, so a single 12 in the list comes from
    // this storm. Zero would mean it was not recorded and two that it was recorded twice.
    EXPECT_EQ(std::count(tutorial->CompletedStages->begin(), tutorial->CompletedStages->end(), 12), 1);
    EXPECT_EQ(overlay->Hand(), nullptr) << "the hand went back to its pool";
    // The flag was already set in the stored game, and recording this late stage must not clear
    // it.
    EXPECT_TRUE(tutorial->IsCompleted.Value());
}

// ---- the exit question -------------------------------------------------------------------------------------------

TEST_F(PlayedGameTest, TheExitQuestionsNoGoesBackToTheMainScreenAndYesAsksTheShellToQuit) {
    screen->Input().PressBack();
    auto* exit = manager->Window<UI::UIExitFromGame>();
    ASSERT_EQ(Current(), exit);
    rt->Step(0.5);
    Tap(std::string(Exit) + "/Panel/NoButton");
    EXPECT_EQ(Current(), manager->Window<UI::UIMain>());
    // No step follows the tap on No, so the window has to be closed as part of handling that tap.
    EXPECT_EQ(exit->State(), VisibilityState::Closed);
    EXPECT_FALSE(rt->Engine().QuitRequested());

    // Asks a second time, which also shows that the question can be opened again after a No.
    screen->Input().PressBack();
    rt->Step(0.5);
    Tap(std::string(Exit) + "/Panel/YesButton");
    // Yes merely requests the end: the runtime is still running here, and it is the shell that
    // acts on the request.
    EXPECT_TRUE(rt->Engine().QuitRequested());
    EXPECT_EQ(rt->Engine().ExitCode(), 0);
}

// ---- the developer window ------------------------------------------------------------------------------------------

TEST_F(PlayedGameTest, TheDeveloperWindowResetsAndQuitsAfterOneSecondAndSwitchesTheLanguageAtOnce) {
    // SetUp has already started the game without developer mode, and the mode is set before the
    // scene loads, so the game is started again with it.
    Start(PlayedGame, std::nullopt, true);
    Tap(std::string(Main) + "/TopBar/DevButton");
    ASSERT_EQ(Current(), manager->Window<UI::UIDev>());
    rt->Step(0.5);

    // Fetched once and read after each language change: the same label, on the main screen behind
    // the developer window, must change its text in place.
    auto* caption = Object(std::string(Main) + "/TopBar/Level/Bar/Caption").GetComponent<Aeon::Text>();
    EXPECT_EQ(caption->GetText(), "Level 1");
    Tap(std::string(Dev) + "/Panel/FrenchButton");
    EXPECT_EQ(caption->GetText(), "Niveau 1") << "the main screen's caption follows the language at once";
    Tap(std::string(Dev) + "/Panel/RussianButton");
    EXPECT_EQ(caption->GetText(), "Уровень 1");

    const double before = userData->AllResourcesAmount.Value();
    Tap(std::string(Dev) + "/Panel/Add100BillionsButton");
    Tap(std::string(Dev) + "/Panel/Add100BillionsButton");
    // The amount is 100 billion rounded to a float. Floats of that size lie 8192 apart, and the
    // nearest is 12207031 * 8192 = 99999997952. A double holds the sum exactly, so plain equality
    // works.
    EXPECT_EQ(userData->AllResourcesAmount.Value(), before + 2 * 99999997952.0);

    Tap(std::string(Dev) + "/Panel/ResetButton");
    EXPECT_FALSE(rt->Fakes().store.Get("GameData").has_value()) << "the saved game is gone at once";
    // The two steps enclose the one-second delay: at 0.9 seconds no quit may be asked for yet, and
    // at 0.9 + 0.15 = 1.05 it must have been.
    rt->Step(0.9);
    EXPECT_FALSE(rt->Engine().QuitRequested());
    rt->Step(0.15);
    EXPECT_TRUE(rt->Engine().QuitRequested()) << "one second after the reset";
    // Quitting normally stores the game, as Restart relies on, so the shutdown is run here to show
    // that it does not bring the erased game back.
    rt->Engine().Quit();
    EXPECT_FALSE(rt->Fakes().store.Get("GameData").has_value()) << "the quit saves nothing over the reset";
}

} // namespace
