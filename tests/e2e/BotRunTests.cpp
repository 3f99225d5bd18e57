#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/e2e/ProgramRun.h"

using namespace Aeon::Testing;

namespace {

TEST(BotRun, HalfAnHourOfGreedyPlayOnAFreshFolderWritesItsReportAndSavesTheVikings) {
    ScratchFolder data;
    ScratchFolder report;
    const ProgramResult run = RunProgram({"--headless", "--bot", "greedy", "--seconds", "1800", "--report",
                                          report.Path().string(), "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Longest wait between affordable goals"), std::string::npos) << run.output;

    for (const char* file : {"timeline.csv", "summary.txt", "progress.png"}) {
        std::error_code ec;
        EXPECT_GT(std::filesystem::file_size(report.Path() / file, ec), 100u) << file << " " << ec.message();
    }
    const std::string timeline = ReadFile(report.Path() / "timeline.csv");
    EXPECT_EQ(timeline.rfind("game_time_s,play_time_s,resources,income_per_s,level,civilizations,event,detail", 0), 0u);
    EXPECT_NE(timeline.find("civilization,\"Vikings\""), std::string::npos);
    EXPECT_NE(ReadFile(report.Path() / "summary.txt").find("| Vikings |"), std::string::npos);

    auto opened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(data.Path());
    ASSERT_NE(opened.store, nullptr) << opened.error;
    const auto text = opened.store->Get("GameData");
    ASSERT_TRUE(text.has_value());
    const auto game = nlohmann::json::parse(*text);
    bool vikings = false;
    // Civilizations are saved by their number: the cave people 0, the Vikings 1.
    for (const auto& civ : game["CivilizationsRx"])
        vikings = vikings || civ["CivilizationTypeRx"]["Value"] == 1;
    EXPECT_TRUE(vikings) << *text;

    // The bot's calendar ends when it stops: the game opening its folder afterwards finds the half hour it played
    // just behind it, not the capped three days of a clock that started on a fixed date.
    const ProgramResult after = RunProgram({"--headless", "--seconds", "2", "--data-dir", data.Path().string()});
    ASSERT_EQ(after.exitCode, 0) << after.output;
    const std::string marker = "The device restarted since the last save; ";
    const auto at = after.output.find(marker);
    ASSERT_NE(at, std::string::npos) << after.output;
    const double away = std::stod(after.output.substr(at + marker.size()));
    EXPECT_GE(away, 0.0) << after.output;
    EXPECT_LT(away, 600.0) << after.output;
}

} // namespace
