// The built program stopped in every way a desktop stops a program, and saving where the disk or another process
// says no: what reaches the store, and what the exit code says.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/e2e/ProgramRun.h"

using namespace Aeon::Testing;
namespace fs = std::filesystem;

namespace {

const char* SignalName(int signal) {
    return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

// The saved game record, read the way the next start reads it: through the store, which must open.
std::optional<nlohmann::json> SavedGame(const fs::path& dataDir, std::string* text = nullptr) {
    auto opened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(dataDir);
    EXPECT_NE(opened.store, nullptr) << opened.error;
    if (!opened.store) return std::nullopt;
    const auto stored = opened.store->Get("GameData");
    if (!stored) return std::nullopt;
    if (text) *text = *stored;
    auto parsed = nlohmann::json::parse(*stored, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

bool IntegrityOk(const fs::path& dataDir) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2((dataDir / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

// Writes a script in which the player accepts the first start's privacy notice a second into play: a tap on its
// Continue button, where the notice's template places it. A first start otherwise holds the world still behind the
// notice. On later starts the tap falls on the world.
std::filesystem::path WriteAcceptNoticeScript(const std::filesystem::path& file) {
    // The notice's panel and its button are anchored at their parents' middles: their offsets add up.
    std::ifstream in(std::filesystem::path(AEON_RESOURCES_DIR) / "Windows" / "UIPrivacyNotice.json");
    const nlohmann::json notice = nlohmann::json::parse(in);
    auto offset = [](const nlohmann::json& node) {
        for (const auto& c : node["components"]) {
            if (c["type"] == "RectTransform") return c["fields"]["_anchoredPosition"];
        }
        return nlohmann::json::array({0, 0});
    };
    float x = 360, y = 640;
    for (const auto& panel : notice["children"]) {
        if (panel["name"] != "Panel") continue;
        const auto p = offset(panel);
        for (const auto& button : panel["children"]) {
            if (button["name"] != "ContinueButton") continue;
            const auto b = offset(button);
            x += p[0].get<float>() + b[0].get<float>();
            y -= p[1].get<float>() + b[1].get<float>();
        }
    }
    std::ofstream(file) << "1 tap " << x << " " << y << "\n";
    return file;
}

// A player's run: the first start's privacy notice, which holds the world still, is accepted a second in. The
// scripts live in one scratch folder of the test program's own, gone when it ends (tests wipe their data folders).
std::vector<std::string> Headless(const fs::path& dataDir, const char* seconds = "1000000") {
    static const ScratchFolder scripts;
    const fs::path script = WriteAcceptNoticeScript(
        scripts.Path() / (dataDir.parent_path().filename().string() + "-" + dataDir.filename().string() + ".txt"));
    return {"--headless", "--seconds", seconds, "--data-dir", dataDir.string(), "--script", script.string()};
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The game scene is up and the program has played a while past its first-run save.
void WaitUntilPlaying(const fs::path& output, double extra = 1.0) {
    ASSERT_TRUE(WaitForText(output, "Scene loaded: GameProd", 20)) << ReadFile(output);
    Sleep(extra);
}

// A stop signal is the close box: the program saves the moment it gets it and exits with 0. The save's clock stamp
// shows it was written at the signal, not at the last autosave before it. The stamp moves once the time away has been
// measured, half a second after the notice is accepted (a second in): the signal comes a second after that.
void ExpectStopSignalSaves(const std::vector<std::string>& args, const fs::path& dataDir,
                           const std::vector<std::string>& env = {}) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(SignalName(signal));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        const fs::path output = dataDir.parent_path() / (dataDir.filename().string() + ".out");
        fs::remove(output);
        RunningProgram game(args, output, env);
        ASSERT_TRUE(game.Started());
        WaitUntilPlaying(output, 2.5);
        const double signalled = BootSeconds();
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << ReadFile(output);
        const std::string log = ReadFile(dataDir / "aeonfold.log");
        EXPECT_NE(log.find(std::string("Stop signal ") + SignalName(signal) + " received: quitting"), std::string::npos)
            << log;
        EXPECT_NE(log.find("INFO Aeonfold stopped"), std::string::npos) << log;
        const auto saved = SavedGame(dataDir);
        ASSERT_TRUE(saved);
        EXPECT_GE((*saved)["LastPlayTimeRx"]["Value"].get<double>(), std::floor(signalled) - 1) << saved->dump();
        EXPECT_EQ((*saved)["PlayerNameRx"]["Value"], "Player");
    }
}

TEST(StopSignals, EachOneSavesAndExitsWithZeroInHeadlessMode) {
    ScratchFolder folder;
    ExpectStopSignalSaves(Headless(folder.Path() / "data"), folder.Path() / "data");
}

TEST(StopSignals, EachOneSavesAndExitsWithZeroInWindowMode) {
    VirtualDisplay display;
    if (!display.Installed()) GTEST_SKIP() << "no Xvfb to open a window on (scripts/setup.sh installs it)";
    ASSERT_FALSE(display.Display().empty()) << "Xvfb is installed but its server did not come up";
    ScratchFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path script = WriteAcceptNoticeScript(folder.Path() / "accept-notice.txt");
    ExpectStopSignalSaves({"--data-dir", data.string(), "--script", script.string()}, data,
                          {"DISPLAY=" + display.Display(), "SDL_AUDIODRIVER=dummy"});
}

// The program killed with no chance to save, at random moments of a long run, many times: the store always opens
// whole, the record always parses, and what it holds is never older than one autosave (30 s of play, a few
// milliseconds of a headless run) plus the boot clock's rounding to whole seconds.
TEST(Crash, KilledAtRandomMomentsTheStoreIsWholeAndAtMostOneAutosaveBehind) {
    constexpr int Kills = 32;
    constexpr int AtOnce = 8;
    ScratchFolder folder;
    std::mt19937 random(std::random_device{}());
    // Counted from the first ruler's offer, 50 s into play: by then the fresh record's durable first write (which
    // can take seconds on a disk busy with other work) and an autosave holding the first trips are behind, so a
    // record still at the starting resources means play was lost, not that the kill came early.
    std::uniform_real_distribution<double> moment(0.5, 2.5);
    for (int round = 0; round < Kills / AtOnce; ++round) {
        struct Run {
            fs::path data;
            fs::path output;
            std::unique_ptr<RunningProgram> game;
            double killAt = 0;
            double killedAt = 0;
        };
        std::vector<Run> runs(AtOnce);
        for (int i = 0; i < AtOnce; ++i) {
            Run& r = runs[i];
            r.data = folder.Path() / ("run" + std::to_string(round * AtOnce + i));
            r.output = r.data.string() + ".out";
            fs::create_directories(r.data);
            r.game = std::make_unique<RunningProgram>(Headless(r.data), r.output);
            ASSERT_TRUE(r.game->Started());
        }
        const double giveUp = BootSeconds() + 60;
        for (int left = AtOnce; left > 0;) {
            Sleep(0.005);
            ASSERT_LT(BootSeconds(), giveUp) << "the game never came to its first ruler";
            for (Run& r : runs) {
                if (r.killAt == 0 && ReadFile(r.output).find("Ruler suggested.") != std::string::npos)
                    r.killAt = BootSeconds() + moment(random);
                if (r.killAt != 0 && r.killedAt == 0 && BootSeconds() >= r.killAt) {
                    r.game->Signal(SIGKILL);
                    r.killedAt = BootSeconds();
                    --left;
                }
            }
        }
        for (Run& r : runs) {
            SCOPED_TRACE(r.data.string());
            EXPECT_EQ(r.game->Wait(), -SIGKILL) << ReadFile(r.output);
            ASSERT_TRUE(IntegrityOk(r.data));
            const auto saved = SavedGame(r.data);
            ASSERT_TRUE(saved) << "the record parses";
            EXPECT_EQ((*saved)["PlayerNameRx"]["Value"], "Player");
            const double stamp = (*saved)["LastPlayTimeRx"]["Value"].get<double>();
            EXPECT_LE(r.killedAt - stamp, 2.0) << "the last save came at " << stamp << ", the kill at " << r.killedAt;
            EXPECT_GT((*saved)["AllResourcesAmountRx"]["Value"].get<double>(), 1.0) << "play was saved";
        }
    }
}

// A small disk of its own, mounted for the test; the machine may not allow it.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : _at(at) {
        fs::create_directories(at);
        _mounted = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk() {
        if (_mounted) umount2(_at.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return _mounted; }
    // Takes every free byte but `spare`.
    void FillLeaving(std::uintmax_t spare) const {
        const fs::path filler = _at / "filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::vector<char> block(4096, 'x');
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
            }
        }
        const std::uintmax_t size = fs::file_size(filler);
        fs::resize_file(filler, size > spare ? size - spare : 0);
    }
    void Free() const { fs::remove(_at / "filler"); }

private:
    fs::path _at;
    bool _mounted = false;
};

// Every write fails while the disk is full: the program says so and exits non-zero, and the store still holds the
// record the last run wrote, byte for byte. The disk keeps room for the store's shared-memory index only (32 KB),
// so that the store opens and reads, and no write can land.
TEST(FailedSave, AFullDiskExitsNonZeroAndLeavesTheOldRecord) {
    ScratchFolder folder;
    SmallDisk disk(folder.Path() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const fs::path data = folder.Path() / "disk" / "data";
    ASSERT_EQ(RunProgram(Headless(data, "5")).exitCode, 0);
    std::string before;
    ASSERT_TRUE(SavedGame(data, &before));

    disk.FillLeaving(32 * 1024);
    const auto r = RunProgram(Headless(data, "35"));
    disk.Free();
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("the last save failed"), std::string::npos) << r.output;
    ASSERT_TRUE(IntegrityOk(data));
    std::string after;
    ASSERT_TRUE(SavedGame(data, &after));
    EXPECT_EQ(after, before);
}

// Another process holds the store's write lock for the whole run: no save gets through, the exit code says so, and
// the record is exactly what it was.
TEST(FailedSave, ALockedStoreExitsNonZeroAndLeavesTheRecordAsItWas) {
    ScratchFolder data;
    ASSERT_EQ(RunProgram(Headless(data.Path(), "5")).exitCode, 0);
    std::string before;
    ASSERT_TRUE(SavedGame(data.Path(), &before));

    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() / "store.db").c_str(), &lock), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto r = RunProgram(Headless(data.Path(), "35"));
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);

    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("the last save failed"), std::string::npos) << r.output;
    std::string after;
    ASSERT_TRUE(SavedGame(data.Path(), &after));
    EXPECT_EQ(after, before);
}

// Two programs on one data folder would each save its own record over the other's, and whatever the one earned would be
// gone when the other wrote last. The second does not start and says why; a kill of the first leaves no lock behind.
TEST(DataFolder, ASecondProgramOnTheSameFolderDoesNotStartAndAKilledOneLeavesNoLock) {
    ScratchFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    const fs::path output = folder.Path() / "first.out";
    RunningProgram first(Headless(data), output);
    ASSERT_TRUE(first.Started());
    WaitUntilPlaying(output);
    ASSERT_TRUE(SavedGame(data)) << "the first one plays and saves";

    const auto second = RunProgram(Headless(data, "40"));
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("another Aeonfold is already playing from the data folder"), std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("(process " + std::to_string(first.Pid()) + ")"), std::string::npos) << second.output;
    EXPECT_NE(ReadFile(data / "aeonfold.log").find("ERROR Cannot start: another Aeonfold"), std::string::npos);

    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), -SIGKILL);
    const auto third = RunProgram(Headless(data, "5"));
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

// A copy of the resources with one file replaced.
class DamagedResources {
public:
    DamagedResources(const std::string& file, const std::function<void(std::string&)>& damage) {
        fs::copy(AEON_RESOURCES_DIR, _folder.Path(), fs::copy_options::recursive);
        std::string text = ReadFile(_folder.Path() / file);
        damage(text);
        std::ofstream(_folder.Path() / file, std::ios::trunc) << text;
    }
    ProgramResult Run(const std::vector<std::string>& args) const {
        setenv("AEONFOLD_RESOURCES", _folder.Path().c_str(), 1);
        auto r = RunProgram(args);
        unsetenv("AEONFOLD_RESOURCES");
        return r;
    }

private:
    ScratchFolder _folder;
};

// A start refused for its configuration leaves the saved game byte for byte as it was, its clock stamp included,
// so that the time away before it still counts at the next start.
TEST(RefusedStart, SavesNothingAndExitsWithOne) {
    ScratchFolder data;
    ASSERT_EQ(RunProgram(Headless(data.Path(), "5")).exitCode, 0);
    std::string before;
    ASSERT_TRUE(SavedGame(data.Path(), &before));
    Sleep(1.1); // a stamp written now would differ

    DamagedResources broken("Config/PlayerLevels.json", [](std::string& text) {
        const std::string row = "[2, 5, ";
        const auto at = text.find(row);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, row.size(), "[2, \"lots\", ");
    });
    const auto r = broken.Run(Headless(data.Path(), "3"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::string after;
    ASSERT_TRUE(SavedGame(data.Path(), &after));
    EXPECT_EQ(after, before);
}

TEST(RefusedStart, AGameSceneThatCannotLoadExitsWithOne) {
    ScratchFolder data;
    DamagedResources broken("Scenes/GameProd.json", [](std::string& text) { text = "{\"objects\": [ {"; });
    const auto r = broken.Run(Headless(data.Path(), "3"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Cannot load the scene \"GameProd\""), std::string::npos) << r.output;
}

// A store whose file is damaged cannot give the saved game back: the game does not start a fresh one that could never
// be kept (and would look as if the progress were gone), and the file is left byte for byte for its repair.
TEST(RefusedStart, AnUnreadableStoreExitsWithOneAndLeavesTheFileAsItWas) {
    ScratchFolder data;
    ASSERT_EQ(RunProgram(Headless(data.Path(), "5")).exitCode, 0);
    const fs::path file = data.Path() / "store.db";
    ASSERT_GE(fs::file_size(file), 8192u);
    {
        std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
        damage.seekp(4096);
        const std::string garbage(4096, '\xde');
        damage.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const std::string before = ReadFile(file);

    const auto r = RunProgram(Headless(data.Path(), "40"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the saved game could not be read; the game does not start"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Privacy notice shown"), std::string::npos) << "no fresh game is offered";
    EXPECT_TRUE(ReadFile(file) == before) << "the damaged file is left as it was";
}

// The modules' settings files are read through the configuration loader while the game scene is built: one it
// refuses stops the start with its line.
TEST(RefusedStart, AModuleSettingsFileTheLoaderRefusesStopsTheStartWithItsLine) {
    ScratchFolder data;
    DamagedResources broken("Config/Vibrations.json", [](std::string& text) {
        const std::string entry = "\"id\": 3";
        const auto at = text.find(entry);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, entry.size(), "\"id\": 2");
    });
    const auto r = broken.Run(Headless(data.Path(), "3"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Config/Vibrations.json: Vibrations[2]: id 2 is already used by Vibrations[1]"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Cannot load the scene \"GameProd\""), std::string::npos) << r.output;
}

// Runs longer than the frame counter of old could count: they play (and are stopped here by a signal); beyond the
// documented maximum the command line is refused.
TEST(LongRuns, SecondsUpToTheMaximumPlayAndBeyondItAreRefused) {
    ScratchFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path output = folder.Path() / "game.out";
    RunningProgram game(Headless(data, "40000000"), output);
    ASSERT_TRUE(game.Started());
    WaitUntilPlaying(output, 0.5);
    // It plays on until stopped: its autosaves show the first trips paid (however slowly a busy machine runs it).
    bool earned = false;
    for (double until = BootSeconds() + 30; !earned && BootSeconds() < until; Sleep(0.1)) {
        const auto saved = SavedGame(data);
        earned = saved && (*saved)["AllResourcesAmountRx"]["Value"].get<double>() > 1.0;
    }
    EXPECT_TRUE(earned) << ReadFile(output);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << ReadFile(output);

    for (const char* seconds : {"1000000001", "1e300"}) {
        const auto r = RunProgram(Headless(data, seconds));
        EXPECT_EQ(r.exitCode, 2) << seconds << ": " << r.output;
    }
}

} // namespace
