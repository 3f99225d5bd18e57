#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/os/DesktopDeviceClock.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/managers/CConfig.h"
#include "game/ui/CUIConfirmBonus.h"
#include "game/ui/CUILevelBonus.h"
#include "game/ui/CUIStormReward.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UILevelBonus.h"
#include "game/ui/UIStormReward.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/game/events/EventsGame.h"

namespace EventsTesting {
namespace {

using Orvane::Common::Modules::UI::UIManagerX;

constexpr double SessionSeconds = 20 * 60;

// A point of a --script line: canvas pixels with the origin at the top left, y down.
struct ScriptPoint {
    int x = 0;
    int y = 0;
};

ScriptPoint ToScript(Aeon::Vec2 input) {
    return {static_cast<int>(std::lround(input.x)), static_cast<int>(std::lround(1280 - input.y))};
}

std::string TapLine(double at, ScriptPoint p) {
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(3);
    line << at << " tap " << p.x << " " << p.y << "\n";
    return line.str();
}

// The real program, twenty minutes headless, on a game past its tutorial that was last saved a minute ago. The
// taps of the script are found in the game itself: the buttons where the game lays them out, the bird and the
// cloud where every one of their paths takes them at the moment of the tap, and the moments from the game's own
// timeline (the queue's start, the offer and bonus durations of the configuration).
class ScriptedSessionTest : public EventsGame {
protected:
    void SetUp() override {
        SavedPlayer save;
        save.level = 1;
        save.experience = 100; // the next level is already reached: the level-up button shows
        save.resources = 20;
        save.lastPlayTime = 9'940;
        Start(save, 10'000);
        // The start of the queue in this run is the start of the queue in the program's run: both play the same
        // frames on the same clock from the loading of the game scene.
        for (int frame = 0; frame < 120 && !bonuses->BonusQueueInited.Value(); ++frame)
            rt.Frames(1);
        queueStart = Aeon::Time::TimeSinceStart();
        rt.Step(1.2);
        gameJson = *rt.Fakes().store.Get("GameData");
    }

    ScriptPoint Centre(Aeon::SceneObject& element) { return ToScript(CentreOf(element)); }
    template <typename W, typename C> ScriptPoint WindowButton(const char* path, C open) {
        open();
        rt.Frames(2);
        auto* window = Window<W>();
        const ScriptPoint p = Centre(*window->GameObject().Find(path));
        PressBack();
        rt.Frames(2);
        return p;
    }

    // A point inside the tap area of the flying object on every path at parameter t, and how far inside it is
    // (the smallest margin over the paths), given the area's reach around the path point.
    template <typename Paths, typename Inside>
    Aeon::Vec2 CommonPoint(const Paths& paths, float t, Inside inside, float& margin) {
        Aeon::Vec2 best{};
        margin = -1e9f;
        for (float dx = -2; dx <= 2; dx += 0.05f)
            for (float dy = -2; dy <= 3.5f; dy += 0.05f) {
                const Aeon::Vec3 camera = paths.front()->GameObject().GetTransform().Parent()->Parent()->Position();
                const Aeon::Vec3 p{camera.x + dx, camera.y + dy, 0};
                float worst = 1e9f;
                for (const auto* path : paths)
                    worst = std::min(worst, inside(path->PointAt(t), p));
                if (worst > margin) {
                    margin = worst;
                    best = {p.x, p.y};
                }
            }
        return best;
    }

    std::filesystem::path PrepareDataDir(const std::filesystem::path& root) {
        const auto data = root / "data";
        auto opened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(data);
        EXPECT_TRUE(opened.store) << opened.error;
        auto g = nlohmann::ordered_json::parse(gameJson);
        // Saved a minute ago by the device's real clock: nothing to pay for the time away.
        const auto now = Aeon::Os::WholeSecondsSinceBoot(Aeon::Os::DesktopDeviceClock());
        g["LastPlayTimeRx"]["Value"] = static_cast<double>(now - 60);
        opened.store->Set("GameData", g.dump());
        return data;
    }

    std::string RunProgram(const std::filesystem::path& data, const std::string& script,
                           const std::filesystem::path& scriptFile) {
        { std::ofstream(scriptFile) << script; }
        auto r = Aeon::Testing::RunProgram({"--headless", "--seconds", std::to_string(static_cast<int>(SessionSeconds)),
                                            "--data-dir", data.string(), "--script", scriptFile.string()});
        EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
        return Aeon::Testing::ReadFile(data / "aeonfold.log");
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    double queueStart = 0;
    std::string gameJson;
};

TEST_F(ScriptedSessionTest, TheProgramPlayedByAScriptTakesEveryOfferTheStormAndTheLevelBonus) {
    const auto& core = App::Managers.Resolve<Managers::CConfig>()->CoreConfig();
    // Where the player's fingers go.
    const ScriptPoint activate = Centre(*MainScreen().Find("BonusX2/Offer/ActivateButton"));
    const ScriptPoint extend = activate; // the extension is offered in the same place
    const ScriptPoint rulerButton = Centre(*MainScreen().Find("RulerOffer/Button"));
    const ScriptPoint levelUp = Centre(*MainScreen().Find("TopBar/LevelUpButton"));
    const ScriptPoint accept = WindowButton<UI::UIConfirmBonus>(
        "Panel/AcceptButton", [] { UIManagerX::Windows.Resolve<UI::CUIConfirmBonus>()->Open.Execute(1); });
    const ScriptPoint levelClaimX2 = WindowButton<UI::UILevelBonus>(
        "Panel/RewardedButton", [] { UIManagerX::Windows.Resolve<UI::CUILevelBonus>()->Open.Execute(); });
    const ScriptPoint stormClaimX2 = WindowButton<UI::UIStormReward>(
        "Panel/RewardedButton", [] { UIManagerX::Windows.Resolve<UI::CUIStormReward>()->Open.Execute(); });

    // The timeline: the ruler is offered first, accepted at once; its end is a turn of the queue, after which the
    // storm comes and, a cool-down later, the bird.
    const double rulerOffered = queueStart + core.BonusesDelay;
    const double rulerAccepted = rulerOffered + 6;
    const double turn = rulerAccepted + core.RulerDuration;
    const double stormUp = turn + core.StormDelayAfterBonus;
    const double birdUp = turn + core.CommonBonusesCooldown;

    // The cloud: a point inside its tap area halfway through its drift, whichever path it takes. The area shrinks
    // with every tap down to 0.58 of its size.
    const auto* cloudBox = stormInfo->CloudButton()->GetComponent<Aeon::BoxCollider2D>();
    ASSERT_NE(cloudBox, nullptr);
    const Aeon::Vec2 half = cloudBox->Size() * 0.5f * 0.58f;
    const Aeon::Vec2 offset = cloudBox->Offset();
    float cloudMargin = 0;
    const Aeon::Vec2 cloudAt = CommonPoint(
        stormInfo->FlightPaths(), 0.5f,
        [&](Aeon::Vec3 centre, Aeon::Vec3 p) {
            return std::min(half.x - std::fabs(p.x - centre.x - offset.x * 0.58f),
                            half.y - std::fabs(p.y - centre.y - offset.y * 0.58f));
        },
        cloudMargin);
    ASSERT_GT(cloudMargin, 0.1f) << "no point lies inside the cloud on every drift path";

    // The bird: the moment of its flight when one point is inside its tap circle on every path.
    const float radius = birdInfo->BirdButton()->GetComponent<Aeon::CircleCollider2D>()->Radius();
    float birdMargin = -1, birdT = 0;
    Aeon::Vec2 birdAt{};
    for (float t = 0.2f; t <= 0.8f; t += 0.02f) {
        float m = 0;
        const Aeon::Vec2 p = CommonPoint(
            birdInfo->FlightPaths(), t,
            [&](Aeon::Vec3 c, Aeon::Vec3 q) { return radius - std::hypot(q.x - c.x, q.y - c.y); }, m);
        if (m > birdMargin) birdMargin = m, birdT = t, birdAt = p;
    }
    ASSERT_GT(birdMargin, 0.1f) << "no point lies on the bird's way on every path";

    std::string script = "# the booster, the level bonus\n";
    script += TapLine(3, activate) + TapLine(5, levelUp) + TapLine(6, levelClaimX2) + TapLine(20, extend);
    script += "# the ruler\n" + TapLine(rulerOffered + 5, rulerButton) + TapLine(rulerAccepted, accept);
    script += "# the storm, six taps halfway through its drift, then the doubled reward\n";
    const double stormTaps = stormUp + storm->FlightDuration * 0.5 - 0.4;
    for (int k = 0; k < 6; ++k)
        script += TapLine(stormTaps + 0.15 * k, ToScript(OnScreen({cloudAt.x, cloudAt.y, 0})));
    script += TapLine(stormTaps + 4, stormClaimX2);
    script +=
        "# the bird\n" + TapLine(birdUp + bird->FlightDuration * birdT, ToScript(OnScreen({birdAt.x, birdAt.y, 0})));
    script += TapLine(birdUp + bird->FlightDuration * birdT + 1.5, accept);

    Aeon::Testing::ScratchFolder scratch;
    const auto data = PrepareDataDir(scratch.Path());
    const std::string log = RunProgram(data, script, scratch.Path() / "play.txt");
    const std::string analytics = Aeon::Testing::ReadFile(data / "analytics" / "statbeam.jsonl") +
                                  Aeon::Testing::ReadFile(data / "analytics" / "gamepulse.jsonl");

    EXPECT_EQ(Count(analytics, "\"Booster_5min_active\""), 1) << "booster activated\n" << script;
    EXPECT_EQ(Count(analytics, "\"Booster_15min_active\""), 1) << "booster extended";
    EXPECT_EQ(Count(analytics, "\"Player_get_level_x2\""), 1) << "level bonus claimed, doubled";
    EXPECT_EQ(Count(analytics, "\"Bonus_Alfa_activated\""), 1) << "ruler accepted";
    EXPECT_EQ(Count(log, "Storm destroyed!"), 1) << "storm tapped away";
    EXPECT_EQ(Count(analytics, "\"PLAYER_GET_STORM_X2\""), 2) << "storm reward paid, doubled (both services)";
    EXPECT_EQ(Count(analytics, "\"Bonus_Bird_activated\""), 1) << "bird tapped and accepted";
    EXPECT_EQ(Count(log, " ERROR "), 0) << log.substr(0, 3000);

    auto opened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(data);
    ASSERT_TRUE(opened.store) << opened.error;
    const auto saved = nlohmann::json::parse(*opened.store->Get("GameData"));
    EXPECT_EQ(saved["LevelRx"]["Value"].get<int>(), 2);
    EXPECT_GT(saved["AllResourcesAmountRx"]["Value"].get<double>(),
              20 + 2 * userData->LevelsData[1].levelUpBonus + userData->LevelsData[0].levelUpBonus)
        << "the doubled level and storm bonuses are in the store";
}

TEST_F(ScriptedSessionTest, TheProgramLeftAloneEndsEveryOfferAndStormAndKeepsItsQueueTurning) {
    Aeon::Testing::ScratchFolder scratch;
    const auto data = PrepareDataDir(scratch.Path());
    const std::string log = RunProgram(data, "# nobody plays\n", scratch.Path() / "play.txt");
    EXPECT_GE(Count(log, "BonusQueue called."), 15);
    EXPECT_GE(Count(log, "Ruler suggested."), 7);
    EXPECT_GE(Count(log, "Bird suggested."), 7);
    EXPECT_EQ(Count(log, "Bird finished flight."), Count(log, "Bird suggested."));
    const int storms = Count(log, "Release storm.");
    EXPECT_GE(storms, 10);
    // The last storm may still be drifting when the twenty minutes are over.
    EXPECT_GE(Count(log, "Storm finished flight."), storms - 1);
    EXPECT_EQ(Count(log, "Storm destroyed!"), 0);
    EXPECT_EQ(Count(log, " ERROR "), 0);
}

} // namespace
} // namespace EventsTesting
