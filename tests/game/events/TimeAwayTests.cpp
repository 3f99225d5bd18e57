#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/Modules.h"
#include "game/app/App.h"
#include "game/ui/CUIStormReward.h"
#include "game/ui/UIOfflineBonus.h"
#include "game/ui/UIStormReward.h"
#include "tests/game/events/EventsGame.h"

namespace EventsTesting {
namespace {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIManagerX;

constexpr double Now = 500'000; // device clock seconds at the first start of every case
constexpr double Hour = 3600;

// What the offline earnings window offers for `away` seconds at `perSecond`.
double OfflineAmount(double away, float perSecond) {
    return std::floor(std::floor(static_cast<float>(away) * perSecond) * 0.2f);
}

// Runs of the game one after another on what the last one stored, the way a player meets them: a start, some play,
// then the quit (which saves) or a kill (the process ends and nothing more is saved). The device clock stands still
// while a run plays and moves only while the game is away, so that every amount is a whole absence.
class TimeAwayTest : public ::testing::Test {
public:
    void TearDown() override { Kill(); }

    void FirstStart(const SavedPlayer& save, double away) {
        _clock = _wall = Now;
        rt.emplace();
        SetClock();
        SavedPlayer stamped = save;
        stamped.lastPlayTime = static_cast<float>(Now - away);
        stamped.Store();
        Open();
    }
    // The next run, `away` seconds after the last one ended, on what it stored.
    void Restart(double away) {
        _clock += away;
        _wall += away;
        rt.emplace();
        SetClock();
        if (stored) rt->Fakes().store.Set("GameData", *stored);
        if (_storedSettings) rt->Fakes().store.Set("SettingsData", *_storedSettings);
        Open();
    }
    // The process ends without a word: the store keeps what the last save wrote.
    void Kill() {
        if (!rt) return;
        EXPECT_EQ(rt->Logs().Count(Aeon::LogLevel::Exception), 0);
        EXPECT_EQ(rt->Logs().Count(Aeon::LogLevel::Error), 0);
        stored = rt->Fakes().store.Get("GameData");
        _storedSettings = rt->Fakes().store.Get("SettingsData");
        screen.reset();
        rt.reset();
    }
    void Quit() {
        rt->Engine().Quit();
        Kill();
    }
    // A pause of `away` seconds in the background.
    void Background(double away) {
        rt->Engine().Pause(true);
        _clock += away;
        _wall += away;
        SetClock();
        rt->Engine().Pause(false);
    }

    UI::UIOfflineBonus* OfflineWindow() const { return manager->Window<UI::UIOfflineBonus>(); }
    bool Offered() const { return ui->CurrentWindow.Value() == OfflineWindow(); }
    double Offer() const { return Offered() ? OfflineWindow()->GeneratedBonus() : 0.0; }
    double Resources() const { return userData->AllResourcesAmount.Value(); }
    float PerSecond() const { return game->TotalResourcesPerSec.Value(); }
    // Taps a claim button of the offline window with the world's time stopped, so that no trip lands meanwhile.
    void Claim(const char* button) {
        Aeon::SceneObject* element = OfflineWindow()->GameObject().Find(button);
        ASSERT_NE(element, nullptr) << button;
        auto* rect = dynamic_cast<Aeon::RectTransform*>(&element->GetTransform());
        ASSERT_NE(rect, nullptr);
        const Aeon::RectF r = rect->ScreenRect();
        Aeon::Time::SetTimeScale(0);
        screen->Input().Tap({r.x + r.w / 2, r.y + r.h / 2});
        Aeon::Time::SetTimeScale(1);
    }
    // The device restarted while the game was away: its boot clock began again and reads `sinceBoot` now.
    void RestartAfterAReboot(double away, double sinceBoot) {
        ++_reboots;
        _clock = sinceBoot - away;
        Restart(away);
    }
    std::optional<std::string> Stored() { return rt->Fakes().store.Get("GameData"); }

    std::optional<Aeon::Testing::TestRuntime> rt;
    std::optional<Aeon::Testing::TestScreen> screen;
    UIManagerX* manager = nullptr;
    std::shared_ptr<CUI> ui;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CGame> game;
    std::shared_ptr<CBonusX2> booster;
    // The saved game the next run starts from.
    std::optional<std::string> stored;

private:
    void SetClock() {
        auto& clock = rt->Fakes().deviceClock;
        for (int boot = 0; boot < _reboots; ++boot)
            clock.Reboot();
        clock.Set(std::llround(_clock * 1000.0));
        clock.SetWallMilliseconds(Aeon::Os::FakeDeviceClock::StartWallMilliseconds + std::llround(_wall * 1000.0));
    }
    void Open() {
        screen.emplace(*rt);
        rt->LoadScene("GameProd");
        for (int frame = 0; frame < 120; ++frame) {
            rt->Frames(1);
            game = App::Managers.Resolve<CGame>();
            if (game && game->SystemsIsInitialized.Value()) break;
        }
        ASSERT_TRUE(game && game->SystemsIsInitialized.Value()) << "the world was not bound";
        ui = Modules::All.Resolve<CUI>();
        userData = App::Managers.Resolve<CUserData>();
        booster = App::Managers.Resolve<CBonusX2>();
        manager = rt->Engine().ActiveScene()->FindObjectOfType<UIManagerX>();
        ASSERT_TRUE(ui && userData && booster && manager);
    }

    double _clock = Now; // the boot clock
    double _wall = Now;  // the wall clock, from a start of its own
    int _reboots = 0;
    std::optional<std::string> _storedSettings;
};

// Saves come early in play: a purchase saves at the next frame, a pause and the quit save at once, and the autosave
// comes whenever its half minute is up. One within the half second the offline check waits must not take the
// absence from it.
struct EarlySave {
    const char* name;
    bool afterAResume; // else right after the start
    std::function<void(TimeAwayTest&)> save;
};

void PrintTo(const EarlySave& c, std::ostream* os) {
    *os << c.name;
}

class AnEarlySaveTest : public TimeAwayTest, public ::testing::WithParamInterface<EarlySave> {};

TEST_P(AnEarlySaveTest, LeavesTheWholeAbsenceToTheOfflineCheck) {
    const EarlySave& c = GetParam();
    FirstStart(SavedPlayer{}, c.afterAResume ? 240 : Hour); // after a resume: a start with nothing to pay
    if (c.afterAResume) {
        rt->Step(1);
        ASSERT_FALSE(Offered());
        Background(Hour);
    }
    const float perSecond = PerSecond();
    c.save(*this);
    rt->Step(0.6);
    ASSERT_TRUE(Offered()) << "the hour away is offered";
    EXPECT_DOUBLE_EQ(Offer(), OfflineAmount(Hour, perSecond));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, AnEarlySaveTest,
    ::testing::Values(EarlySave{"APurchase", false, [](TimeAwayTest& t) { t.userData->SubtractResources.Execute(10); }},
                      EarlySave{"APauseAndResume", false,
                                [](TimeAwayTest& t) {
                                    t.rt->Step(0.1);
                                    t.Background(0);
                                }},
                      EarlySave{"TheQuit", false,
                                [](TimeAwayTest& t) {
                                    t.rt->Step(0.1);
                                    t.Quit();
                                    t.Restart(0);
                                }},
                      EarlySave{"APurchaseAfterAResume", true,
                                [](TimeAwayTest& t) { t.userData->SubtractResources.Execute(10); }},
                      EarlySave{"TheQuitFromTheBackground", true,
                                [](TimeAwayTest& t) {
                                    // The game is paused in the background when the quit comes: the absence began at
                                    // the pause.
                                    t.rt->Engine().Pause(true);
                                    t.Quit();
                                    t.Restart(0);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeAwayTest, AnAutosaveDueJustAfterAResumeLeavesTheAbsenceToTheCheck) {
    FirstStart(SavedPlayer{}, 240);
    // Find the autosave's beat: nothing else saves the game meanwhile.
    rt->Step(1);
    const std::optional<std::string> first = Stored();
    for (int frame = 0; frame < 40 * 60 && Stored() == first; ++frame)
        rt->Frames(1);
    ASSERT_NE(Stored(), first) << "an autosave within 40 s";

    rt->Step(30 - 0.3); // the next one comes 0.3 s after the return
    const float perSecond = PerSecond();
    Background(Hour);
    // Something earned meanwhile, so that the autosave has a change to write (an unchanged record is not written).
    userData->AddResourcesWithoutExp.Execute(1);
    const int atReturn = rt->Fakes().store.WriteCount();
    rt->Step(0.6);
    ASSERT_GT(rt->Fakes().store.WriteCount(), atReturn) << "the autosave came within the check's half second";
    ASSERT_TRUE(Offered());
    EXPECT_DOUBLE_EQ(Offer(), OfflineAmount(Hour, perSecond));
}

// An absence is paid exactly once, whenever the game is killed or quit around its offer and its claim.
TEST_F(TimeAwayTest, AnOfferIsPaidOnceHoweverTheGameIsKilledOrQuitAroundIt) {
    FirstStart(SavedPlayer{}, Hour);
    rt->Step(0.6);
    const float perSecond = PerSecond();
    const double offer = OfflineAmount(Hour, perSecond);
    ASSERT_DOUBLE_EQ(Offer(), offer);

    // Left on screen through an autosave, then killed: the offer is not lost.
    rt->Step(31);
    Kill();
    Restart(60); // too short to pay by itself
    rt->Step(0.6);
    ASSERT_TRUE(Offered()) << "the unclaimed offer comes back";
    EXPECT_DOUBLE_EQ(Offer(), offer);

    // Quit with the offer still on screen, away an hour: the old offer and the new hour together.
    Quit();
    Restart(Hour);
    rt->Step(0.6);
    ASSERT_TRUE(Offered());
    const double both = offer + OfflineAmount(Hour, perSecond);

    EXPECT_DOUBLE_EQ(Offer(), both);

    // Claimed doubled, but killed before the claim reached the store: offered again, not paid.
    const std::optional<std::string> beforeClaim = Stored();
    const double beforeClaimResources = Resources();
    Claim("Panel/RewardedButton");
    EXPECT_DOUBLE_EQ(Resources(), beforeClaimResources + 2 * both);
    Kill();
    stored = beforeClaim; // the kill came before the save
    Restart(60);
    EXPECT_LT(Resources(), beforeClaimResources + both) << "the lost claim paid nothing";
    rt->Step(0.6);
    ASSERT_TRUE(Offered()) << "offered again";
    const double again = offer + OfflineAmount(Hour + 60, perSecond);
    EXPECT_DOUBLE_EQ(Offer(), again) << "with the minute since the save the claim never reached";

    // Claimed doubled and saved, then killed: paid, and never offered again.
    const double claimedFrom = Resources();
    Claim("Panel/RewardedButton");
    Aeon::Time::SetTimeScale(0); // no trip lands before the save
    rt->Frames(2);
    Kill();
    Restart(60);
    EXPECT_DOUBLE_EQ(Resources(), claimedFrom + 2 * again);
    rt->Step(0.6);
    EXPECT_FALSE(Offered());
    Quit();
    Restart(60);
    rt->Step(0.6);
    EXPECT_FALSE(Offered());
}

// Across a restart of the device the stamp is carried onto the new boot clock by the wall clock, where it may lie
// before the boot; a save right away keeps it, and the next start on the same boot still measures the absence from it.
TEST_F(TimeAwayTest, AStampCarriedAcrossARebootAndSavedAtOnceStillPaysTheAbsence) {
    FirstStart(SavedPlayer{}, 240);
    rt->Step(1);
    const float perSecond = PerSecond();
    Quit();
    RestartAfterAReboot(Hour, 100); // the carried stamp lies 3500 s before this boot
    rt->Step(0.1);
    Quit();
    Restart(0);
    rt->Step(0.6);
    ASSERT_TRUE(Offered());
    EXPECT_DOUBLE_EQ(Offer(), OfflineAmount(Hour, perSecond));
}

// A booster the player switched on is kept at once: killed ten seconds later, the next start runs the rest of it.
TEST_F(TimeAwayTest, ABoosterSwitchedOnSurvivesAKillBeforeTheAutosave) {
    FirstStart(SavedPlayer{}, 240);
    rt->Step(1);
    ASSERT_TRUE(booster->Suggesting.Value()) << "offered after the check found nothing to pay";
    booster->Activate.Execute();
    rt->Step(10);
    Kill();
    Restart(5);
    rt->Step(1);
    ASSERT_TRUE(booster->IsActive.Value());
    // Counted from the save at the switch: the five seconds away and the second since (the device clock stands
    // still while a run plays, so the ten seconds before the kill are not on it).
    EXPECT_NEAR(booster->BonusTimer.Value(), 300 - 5 - 1, 0.5);
}

// A storm's reward is the player's once the storm is blown away: a game killed with the reward window open pays it
// plain at the next start, and a claimed one is never paid again.
TEST_F(TimeAwayTest, AStormRewardLeftOpenWhenTheGameIsKilledIsPaidAtTheNextStart) {
    FirstStart(SavedPlayer{}, 240);
    rt->Step(1);
    const double reward = userData->LevelsData[userData->Level.Value() - 1].levelUpBonus * 0.5f;
    ASSERT_GT(reward, 0);
    UIManagerX::Windows.Resolve<UI::CUIStormReward>()->Open.Execute(); // the sixth tap blew the storm away
    rt->Step(1);
    ASSERT_EQ(ui->CurrentWindow.Value(), manager->Window<UI::UIStormReward>());
    Aeon::Time::SetTimeScale(0); // no trip lands from here on
    rt->Frames(2);
    const double before = Resources();
    Kill();

    Restart(60);
    EXPECT_DOUBLE_EQ(Resources(), before + reward);
    EXPECT_TRUE(rt->Logs().Contains(Aeon::LogLevel::Info, "it is paid plain"));
    Aeon::Time::SetTimeScale(0);
    rt->Frames(2);
    const double paid = Resources();
    Kill();
    Restart(60);
    EXPECT_DOUBLE_EQ(Resources(), paid) << "paid once";
}

// The booster's time away is settled from the stamps the last run saved; a save before that must keep them.
TEST_F(TimeAwayTest, TheQuitBeforeTheBoosterSettledItsTimeAwayKeepsThatTimeForTheNextStart) {
    SavedPlayer save;
    save.bonusTimerLeft = 120;
    save.unfocusedBonusTime = static_cast<float>(Now - 60);
    FirstStart(save, 60);
    Quit(); // the booster pays its time away half a second after the start
    Restart(0);
    rt->Step(1);
    EXPECT_TRUE(rt->Logs().Contains(Aeon::LogLevel::Info, "Check duration bonus X2. Time: 500000, diff: 60"));
    EXPECT_TRUE(booster->IsActive.Value());
    EXPECT_NEAR(booster->BonusTimer.Value(), 60 - 1, 0.2);
}

} // namespace
} // namespace EventsTesting
