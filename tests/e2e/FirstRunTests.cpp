#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/ProgramRun.h"

using namespace Aeon::Testing;
using nlohmann::json;

namespace {

// ---- the layout, read from the resources the program plays with ------------------------------------------------

json ResourceJson(const std::string& path) {
    std::ifstream in(std::filesystem::path(AEON_RESOURCES_DIR) / path);
    return json::parse(in);
}

// A node of a scene ({"objects": [...]}) or prefab by its path of names.
const json* FindNode(const json& root, const std::string& path) {
    const json* nodes = root.contains("objects") ? &root["objects"] : nullptr;
    const json* node = nodes ? nullptr : &root;
    std::stringstream parts(path);
    std::string part;
    bool first = true;
    while (std::getline(parts, part, '/')) {
        // A prefab's root is named like its first part.
        if (first && !nodes && node->value("name", "") == part) {
            first = false;
            continue;
        }
        first = false;
        const json& list = nodes ? *nodes : (*node)["children"];
        node = nullptr;
        for (const json& n : list) {
            if (n.value("name", "") == part) node = &n;
        }
        if (!node) return nullptr;
        nodes = nullptr;
    }
    return node;
}

json Component(const json* node, const std::string& type) {
    if (!node) return json();
    for (const json& c : (*node)["components"]) {
        if (c["type"] == type) return c.value("fields", json::object());
    }
    return json();
}

struct Point {
    float x = 0, y = 0;
};

Point AnchoredPosition(const json* node) {
    const json f = Component(node, "RectTransform");
    if (!f.contains("_anchoredPosition")) return {};
    return {f["_anchoredPosition"][0].get<float>(), f["_anchoredPosition"][1].get<float>()};
}

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // lower left corner, y up, as the engine lays screen elements out
};

// The rectangle of an element of a prefab, laid out from the prefab's root (stretched over `root`) down its path,
// by the engine's rule: the anchors pick a span of the parent, the size delta adds to it, the pivot sits at its
// place in the span moved by the anchored position. Missing fields take the engine's defaults.
Rect LayOut(const json& prefab, const std::string& path, Rect root) {
    auto vec = [](const json& f, const char* name, float x, float y) {
        if (!f.contains(name)) return std::pair{x, y};
        return std::pair{f[name][0].get<float>(), f[name][1].get<float>()};
    };
    Rect parent = root;
    std::string walked;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        walked += (walked.empty() ? "" : "/") + part;
        const json* node = FindNode(prefab, walked);
        if (!node) return {};
        if (walked.find('/') == std::string::npos) continue; // the root is stretched over `root`
        const json f = Component(node, "RectTransform");
        const auto [aminX, aminY] = vec(f, "_anchorMin", 0.5f, 0.5f);
        const auto [amaxX, amaxY] = vec(f, "_anchorMax", aminX, aminY);
        const auto [pivX, pivY] = vec(f, "_pivot", 0.5f, 0.5f);
        const auto [posX, posY] = vec(f, "_anchoredPosition", 0, 0);
        const auto [sizeX, sizeY] = vec(f, "_sizeDelta", 100, 100);
        const float ax = parent.x + parent.w * aminX, ay = parent.y + parent.h * aminY;
        const float spanX = parent.w * (amaxX - aminX), spanY = parent.h * (amaxY - aminY);
        const float w = spanX + sizeX, h = spanY + sizeY;
        const float px = ax + spanX * pivX + posX, py = ay + spanY * pivY + posY;
        parent = {px - pivX * w, py - pivY * h, w, h};
    }
    return parent;
}

// Where a player taps, in the script's canvas pixels (origin top left, y down), computed from the layout the way
// the engine lays it out: every element below is anchored at its parent's centre unless said otherwise.
struct Layout {
    static constexpr float Width = 720, Height = 1280;

    // The centre of an element of a window's panel ("Rows/Row0/UpgradeButton"), the window over the whole screen.
    static Point WindowButton(const std::string& window, const std::string& element) {
        const Rect r =
            LayOut(ResourceJson("Windows/" + window + ".json"), window + "/Panel/" + element, {0, 0, Width, Height});
        return {r.x + r.w / 2, Height - (r.y + r.h / 2)};
    }

    // The button of the helper's speech bubble for a stage: the helper panel (anchored at the screen's lower left,
    // at the stage's place or its authored one), the bubble around the helper's centre, the button in the bubble.
    static Point HelperButton(int stage) {
        const json tutorial = ResourceJson("Config/Tutorial.json");
        json data;
        for (const json& s : tutorial["stages"]) {
            if (s["stageNumber"] == stage) data = s;
        }
        Point panel = AnchoredPosition(FindNode(ResourceJson("Scenes/GameProd.json"), "App/Windows/UITutorial/Helper"));
        if (data["helperPanelPosition"][0] != 0 || data["helperPanelPosition"][1] != 0)
            panel = {data["helperPanelPosition"][0].get<float>(), data["helperPanelPosition"][1].get<float>()};
        const std::string bubbleName = "HelperBubble_" + data["helperBubble"].get<std::string>();
        const json bubble = ResourceJson("Windows/Items/" + bubbleName + ".json");
        const Point b = AnchoredPosition(FindNode(bubble, bubbleName));
        const Point button = AnchoredPosition(FindNode(bubble, bubbleName + "/Button"));
        return {panel.x + b.x + button.x, Height - (panel.y + b.y + button.y)};
    }

    // Where the hand on the first civilization's road points (its fingertip is the sprite's pivot), through the
    // camera that shows the first civilization whole.
    static Point Road() {
        const json civ = ResourceJson("Scenes/Civilization.json");
        const json road = (*FindNode(civ, "Roads/Road"))["transform"]["position"];
        const json hand = (*FindNode(civ, "Roads/Road/Hand"))["transform"]["position"];
        const float x = road[0].get<float>() + hand[0].get<float>(), y = road[1].get<float>() + hand[1].get<float>();
        const float pixelsPerUnit = Height / 10.08f;
        return {Width / 2 + x * pixelsPerUnit, Height / 2 - y * pixelsPerUnit};
    }

    // A point of the first civilization's world (the camera shows it whole, centred on the screen).
    static Point World(float x, float y) {
        const float pixelsPerUnit = Height / 10.08f;
        return {Width / 2 + x * pixelsPerUnit, Height / 2 - y * pixelsPerUnit};
    }
    static Point Position(const json* node) {
        if (!node || !node->contains("transform") || !(*node)["transform"].contains("position")) return {};
        const json& p = (*node)["transform"]["position"];
        return {p[0].get<float>(), p[1].get<float>()};
    }

    // The middle of the first house's button, on the house's interface: a canvas in the world, one world unit to
    // 127 of its pixels, its pivot at the foot of the button.
    static Point HouseButton(const std::string& house = "Left") {
        const json civ = ResourceJson("Scenes/Civilization.json");
        const Point at = Position(FindNode(civ, "Houses/" + house));
        const json* ui = FindNode(civ, "Houses/" + house + "/Interface");
        const Point canvas = Position(ui);
        const float scale = (*ui)["transform"]["scale"][1].get<float>();
        const json button = Component(FindNode(civ, "Houses/" + house + "/Interface/Button"), "RectTransform");
        const float half = button["_sizeDelta"][1].get<float>() / 2;
        return World(at.x + canvas.x, at.y + canvas.y + half * scale);
    }

    // Where the hand over the first civilization's first animal points.
    static Point CreatureHand() {
        const json civ = ResourceJson("Scenes/Civilization.json");
        const Point at = Position(FindNode(civ, "Creatures/Creature1"));
        const Point hand = Position(FindNode(civ, "Creatures/Creature1/Hand"));
        return World(at.x + hand.x, at.y + hand.y);
    }

    // A button of the main screen's top bar (anchored at a corner of the bar, which spans the screen's top).
    static Point TopBarButton(const std::string& name) {
        const json main = ResourceJson("Windows/UIMain.json");
        const json* b = FindNode(main, "UIMain/TopBar/" + name);
        const json f = Component(b, "RectTransform");
        const float ax = f["_anchorMin"][0], px = f["_pivot"][0], py = f["_pivot"][1];
        const Point p = AnchoredPosition(b);
        const float w = f["_sizeDelta"][0], h = f["_sizeDelta"][1];
        return {ax * Width + p.x + (0.5f - px) * w, -(p.y + (0.5f - py) * h)};
    }
};

// ---- the program's store --------------------------------------------------------------------------------------

json SavedGame(const std::filesystem::path& dataDir) {
    const std::string stored = StoreValue(dataDir, "GameData");
    return stored.empty() ? json() : json::parse(stored);
}

// A game past its first run: the notice accepted and the tutorial done, the rest as a first start leaves it.
void SeedPlayedGame(const std::filesystem::path& dataDir, double resources = 1) {
    ASSERT_EQ(RunProgram({"--headless", "--seconds", "1", "--data-dir", dataDir.string()}).exitCode, 0);
    json g = SavedGame(dataDir);
    ASSERT_FALSE(g.is_null());
    g["ViewedPrivacyNoticeRx"]["Value"] = true;
    g["AllResourcesAmountRx"]["Value"] = resources;
    g["LastPlayTimeRx"]["Value"] = 0;
    g["TutorialDataRx"]["Value"] =
        json::parse(R"({"tutorialStage":12,"tutorialIsCompleted":true,"completedStages":[1,2,3,4,5,6,7,8,9,10,11]})");
    PutStoreKey(dataDir, "GameData", g.dump());
}

// ---- scripts --------------------------------------------------------------------------------------------------

class Script {
public:
    Script& Tap(double at, Point p) {
        _text << at << " tap " << p.x << " " << p.y << "\n";
        return *this;
    }
    Script& Back(double at) {
        _text << at << " back\n";
        return *this;
    }
    Script& Screenshot(double at, const std::filesystem::path& file) {
        _text << at << " screenshot " << file.string() << "\n";
        return *this;
    }
    std::filesystem::path Write(const std::filesystem::path& file) const {
        std::ofstream(file) << _text.str();
        return file;
    }

private:
    std::stringstream _text;
};

std::vector<int> TutorialSteps(const std::filesystem::path& dataDir) {
    std::vector<int> steps;
    std::ifstream in(dataDir / "analytics" / "gamepulse.jsonl");
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line, nullptr, false);
        if (e.is_object() && e["event"] == "TUTORIAL_STEP") steps.push_back(e["params"]["id"].get<int>());
    }
    return steps;
}

int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

ProgramResult RunGame(const std::filesystem::path& dataDir, double seconds, const std::filesystem::path& script = {},
                      bool dev = false) {
    std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                                     dataDir.string()};
    if (!script.empty()) args.insert(args.end(), {"--script", script.string()});
    if (dev) args.push_back("--dev");
    return RunProgram(args);
}

// The first run's opening as a player plays it: the notice accepted, the helper's first three stages, the road
// tapped five times and stage 5; each tap comes once its pieces have popped in. Returns the time of the last tap.
double AcceptTheNoticeAndTapTheRoad(Script& script) {
    double t = 2;
    script.Tap(t, Layout::WindowButton("UIPrivacyNotice", "ContinueButton"));
    for (int stage : {1, 2, 3})
        script.Tap(t += 1.5, Layout::HelperButton(stage));
    t += 1.5;
    for (int tap = 0; tap < 5; ++tap)
        script.Tap(t += 0.4, Layout::Road());
    script.Tap(t += 1.5, Layout::HelperButton(5));
    return t;
}

// ---- the first run ----------------------------------------------------------------------------------------------

TEST(FirstRun, ANewPlayerAcceptsTheNoticeAndFollowsTheHandStageByStage) {
    ScratchFolder scratch;
    const auto data = scratch.Path() / "data";
    Script script;
    double t = AcceptTheNoticeAndTapTheRoad(script);

    auto r = RunGame(data, t + 2, script.Write(scratch.Path() / "play.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(data / "aeonfold.log");
    EXPECT_EQ(Count(log, "INFO Privacy notice shown"), 1) << log;
    EXPECT_EQ(Count(log, "INFO Privacy notice accepted"), 1) << log;
    EXPECT_EQ(Count(log, "ERROR"), 0) << log;

    const json g = SavedGame(data);
    EXPECT_EQ(g["ViewedPrivacyNoticeRx"]["Value"], true);
    EXPECT_EQ(TutorialSteps(data), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The stages recorded so far, in order; the chain waits at stage 6 (the house).
    EXPECT_EQ(g["TutorialDataRx"]["Value"]["completedStages"], json::parse("[1,2,3,4,5]"));
    EXPECT_EQ(g["TutorialDataRx"]["Value"]["tutorialStage"], 6);

    // The second start shows no notice.
    r = RunGame(data, 2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string second = ReadFile(data / "aeonfold.log").substr(log.size());
    EXPECT_EQ(Count(second, "WARNING Already viewed Privacy Notice."), 1) << second;
    EXPECT_EQ(Count(second, "Privacy notice shown"), 0) << second;
}

TEST(FirstRun, ANewPlayerFollowsTheHandThroughEveryStageAndTheGameIsTheirs) {
    ScratchFolder scratch;
    const auto data = scratch.Path() / "data";
    Script script;
    double t = AcceptTheNoticeAndTapTheRoad(script);
    // The house, once the trips have paid for the human's first upgrade; the house window pops in; its human's
    // upgrade button, then its back button.
    script.Tap(t += 40, Layout::HouseButton());
    script.Tap(t += 1.5, Layout::WindowButton("UIHouse", "Rows/Row0/UpgradeButton"));
    script.Tap(t += 1.5, Layout::WindowButton("UIHouse", "BackButton"));
    script.Tap(t += 1.5, Layout::HelperButton(9));
    t += 1.5;
    for (int tap = 0; tap < 5; ++tap)
        script.Tap(t += 0.4, Layout::CreatureHand());
    script.Tap(t += 1.5, Layout::HelperButton(11));

    auto r = RunGame(data, t + 60, script.Write(scratch.Path() / "play.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(data / "aeonfold.log");
    EXPECT_EQ(Count(log, "ERROR"), 0) << log;
    EXPECT_EQ(TutorialSteps(data), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << log;
    const json g = SavedGame(data);
    EXPECT_EQ(g["ViewedPrivacyNoticeRx"]["Value"], true);
    EXPECT_EQ(g["TutorialDataRx"]["Value"]["tutorialIsCompleted"], true);
    EXPECT_EQ(g["TutorialDataRx"]["Value"]["completedStages"], json::parse("[1,2,3,4,5,6,7,8,9,10,11]"));
    EXPECT_GT(g["ExperienceRx"]["Value"].get<double>(), 0) << "the trips after the tutorial count as experience";
    EXPECT_GE(g["HumansRx"][0]["LevelRx"]["Value"].get<int>(), 2) << "the human was upgraded in its stage";

    r = RunGame(data, 2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string second = ReadFile(data / "aeonfold.log").substr(log.size());
    EXPECT_EQ(Count(second, "WARNING Already viewed Privacy Notice."), 1) << second;
    EXPECT_EQ(Count(second, "TUTORIAL"), 0);
    EXPECT_EQ(TutorialSteps(data).size(), 12u) << "a finished tutorial begins no stage again";
}

TEST(FirstRun, TheWorldStandsStillUntilTheNoticeIsAcceptedAndTheBackKeyDoesNotCloseIt) {
    struct Case {
        const char* name;
        bool backFirst; // the back key, then "no", before accepting
        bool accept;
        bool worldMoves;
    };
    for (const Case& c : {Case{"never accepted", false, false, false}, Case{"accepted", false, true, true},
                          Case{"back, no, then accepted", true, true, true}}) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const auto data = scratch.Path() / "data";
        Script script;
        if (c.backFirst) {
            script.Back(1.5).Tap(2.5, Layout::WindowButton("UIExitFromGame", "NoButton"));
        }
        if (c.accept) script.Tap(4, Layout::WindowButton("UIPrivacyNotice", "ContinueButton"));
        // Long enough for the first human's trip to pay.
        const auto r = RunGame(data, 60, script.Write(scratch.Path() / "play.txt"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const json g = SavedGame(data);
        EXPECT_EQ(g["ViewedPrivacyNoticeRx"]["Value"], c.accept);
        const double resources = g["AllResourcesAmountRx"]["Value"].get<double>();
        if (c.worldMoves)
            EXPECT_GT(resources, 1.0) << "trips paid once the notice was accepted";
        else
            EXPECT_EQ(resources, 1.0) << "no trip pays while the notice is up";
        const std::string log = ReadFile(data / "aeonfold.log");
        EXPECT_EQ(Count(log, "the back key asks whether to leave"), c.backFirst ? 1 : 0) << log;
        EXPECT_EQ(TutorialSteps(data).empty(), !c.accept) << "the tutorial begins with the acceptance";
    }
}

// ---- the exit question ----------------------------------------------------------------------------------------

TEST(ExitQuestion, YesSavesAndQuitsAtOnceWithExitCodeZero) {
    ScratchFolder scratch;
    const auto data = scratch.Path() / "data";
    SeedPlayedGame(data);
    const auto late = scratch.Path() / "late.png";
    Script script;
    script.Back(2).Tap(3, Layout::WindowButton("UIExitFromGame", "YesButton")).Screenshot(20, late);
    const auto r = RunGame(data, 30, script.Write(scratch.Path() / "play.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(data / "aeonfold.log");
    EXPECT_EQ(Count(log, "INFO The player leaves the game"), 1) << log;
    EXPECT_FALSE(std::filesystem::exists(late)) << "the game had quit long before";
    EXPECT_GT(SavedGame(data)["LastPlayTimeRx"]["Value"].get<double>(), 0) << "the quit saved the game";
}

// ---- the developer window ------------------------------------------------------------------------------------------

TEST(DeveloperWindow, HundredBillionsTwiceThenAResetThatQuitsAndAFreshNextStart) {
    ScratchFolder scratch;
    const auto data = scratch.Path() / "data";
    SeedPlayedGame(data, 1000);
    const Point devButton = Layout::TopBarButton("DevButton");
    const Point grant = Layout::WindowButton("UIDev", "Add100BillionsButton");

    // Without --dev the button is not there: the same taps change nothing.
    Script script;
    script.Tap(2, devButton).Tap(3, grant).Tap(3.5, grant);
    auto r = RunGame(data, 5, script.Write(scratch.Path() / "grant.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(SavedGame(data)["AllResourcesAmountRx"]["Value"].get<double>(), 1000.0);

    r = RunGame(data, 5, scratch.Path() / "grant.txt", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(SavedGame(data)["AllResourcesAmountRx"]["Value"].get<double>(), 1000.0 + 2 * 99999997952.0);
    EXPECT_EQ(SavedGame(data)["ExperienceRx"]["Value"].get<double>(), 0.0) << "grants give no experience";

    Script reset;
    reset.Tap(2, devButton)
        .Tap(3, Layout::WindowButton("UIDev", "ResetButton"))
        .Screenshot(25, scratch.Path() / "x.png");
    r = RunGame(data, 30, reset.Write(scratch.Path() / "reset.txt"), true);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string log = ReadFile(data / "aeonfold.log");
    EXPECT_EQ(Count(log, "WARNING RESET GAME TRIGGERED!"), 1) << log;
    EXPECT_EQ(Count(log, "the game was reset; quitting"), 1) << log;
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "x.png")) << "the reset quit the game";
    EXPECT_TRUE(StoreContents(data).empty()) << "nothing was saved after the reset";

    r = RunGame(data, 2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string next = ReadFile(data / "aeonfold.log").substr(log.size());
    EXPECT_EQ(Count(next, "Not found Tessel.Aeonfold.Data.GameData. Created new!"), 1) << next;
    EXPECT_EQ(Count(next, "INFO Privacy notice shown"), 1) << "a fresh game asks again";
    EXPECT_EQ(SavedGame(data)["AllResourcesAmountRx"]["Value"].get<double>(), 1.0);
}

} // namespace
