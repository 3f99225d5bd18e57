/*
 * Checks a sink that appends each analytics report as one JSON object per line to a file named
 * after the service. The tests write through the sink into a temporary directory, then read the
 * file back and parse every line, so escaping and line breaks are tested on the real bytes. A
 * recording log shows how often failures and recovery are announced.
 */
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "tests/support/engine/RecordingLogSink.h"
#include "tests/support/engine/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Aeon::Services {
namespace {

using Testing::RecordingLogSink;
using Testing::TempDirectory;

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The final newline is checked separately because getline would also accept a last line without
// one.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    const std::string text = ReadFile(path);
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the last report is not a whole line";
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line)); // throws, failing the test, on a line that is not JSON
    }
    return lines;
}

TEST(AnalyticsSinkTest, EachReportIsOneJsonObjectOnItsOwnLine) {
    const TempDirectory dataDir;
    // The empty argument leaves out the log sink, and the lambda replaces the wall clock so the
    // stamped time can be compared exactly.
    JsonLinesAnalyticsSink sink(dataDir.Path(), "gamepulse", {}, [] { return int64_t{1700000000123}; });

    sink.Report({"NEW_HUMAN", {{"civ_id", int64_t{3}}, {"human_id", std::string("1_2")}}});
    sink.Report({"TUTORIAL_STEP", {{"id", int64_t{0}}, {"ratio", 0.25}, {"first", true}}, 42});
    // Text that would break a line or the JSON, and bytes that are not UTF-8, still make one valid line.
    sink.Report({"odd \"name\"\nsecond line", {{"text", std::string("tab\t\"quote\"\n\xff\xfe end")}}});

    EXPECT_EQ(sink.FilePath(), dataDir.Path() / "analytics" / "gamepulse.jsonl");
    const std::vector<nlohmann::json> lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 3u);

    EXPECT_EQ(lines[0]["event"], "NEW_HUMAN");
    EXPECT_EQ(lines[0]["time"], 1700000000123);
    EXPECT_EQ(lines[0]["params"]["civ_id"], 3);
    EXPECT_EQ(lines[0]["params"]["human_id"], "1_2");

    EXPECT_EQ(lines[1]["time"], 42); // a time given by the caller is kept
    EXPECT_EQ(lines[1]["params"]["id"], 0);
    EXPECT_EQ(lines[1]["params"]["ratio"], 0.25);
    EXPECT_EQ(lines[1]["params"]["first"], true);

    EXPECT_EQ(lines[2]["event"], "odd \"name\"\nsecond line");
    const std::string text = lines[2]["params"]["text"];
    // The first 12 characters come before the invalid bytes: 3 for tab, the tab itself, 7 for the
    // quoted word and the newline. What the bad bytes turn into is left open.
    EXPECT_EQ(text.substr(0, 12), "tab\t\"quote\"\n");
    EXPECT_NE(text.find(" end"), std::string::npos);
}

TEST(AnalyticsSinkTest, ALaterRunAppendsToTheSameFile) {
    const TempDirectory dataDir;
    {
        // The inner block destroys this sink before the second opens the same path, as a restart
        // would.
        JsonLinesAnalyticsSink sink(dataDir.Path(), "statbeam");
        sink.Report({"Booster_5min_active", {}});
    }
    JsonLinesAnalyticsSink sink(dataDir.Path(), "statbeam");
    sink.Report({"Player_unlock_human", {{"id", int64_t{3}}}});

    const std::vector<nlohmann::json> lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Booster_5min_active");
    EXPECT_TRUE(lines[0]["params"].is_object());
    EXPECT_GT(lines[0]["time"].get<int64_t>(), 0); // stamped with the wall clock
    EXPECT_EQ(lines[1]["event"], "Player_unlock_human");
}

TEST(AnalyticsSinkTest, AWriteFailureIsLoggedOnceAndRecoveryToo) {
    const TempDirectory dataDir;
    // A file where the analytics folder should be: the folder cannot be made.
    std::ofstream(dataDir.Path() / "analytics") << "in the way";
    RecordingLogSink log;
    JsonLinesAnalyticsSink sink(dataDir.Path(), "gamepulse", log.Sink());

    // Every report is dropped and counted, but only the first failure is logged.
    for (int i = 0; i < 5; ++i) {
        sink.Report({"REMOVE_STORM_DEBAFF", {}});
    }
    EXPECT_EQ(sink.DroppedCount(), 5u);
    EXPECT_EQ(log.Count(Os::LogLevel::Error), 1u);

    // With the obstacle gone, the next report creates the folder and logs the recovery. The five
    // dropped reports are not written later, so the file holds one line.
    std::filesystem::remove(dataDir.Path() / "analytics");
    sink.Report({"ACTIVATE_BOOSTER_BIRD", {}});
    EXPECT_EQ(log.Count(Os::LogLevel::Info), 1u);
    const std::vector<nlohmann::json> lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "ACTIVATE_BOOSTER_BIRD");
}

TEST(AnalyticsSinkTest, AServiceNameCannotLeaveTheAnalyticsFolder) {
    const TempDirectory dataDir;
    // The sink adds the .jsonl extension itself, so even a dot in the name is refused, along with
    // separators, spaces and an empty name.
    for (const char* bad : {"", "../store", "a/b", "x.jsonl", "name with space"}) {
        EXPECT_THROW(JsonLinesAnalyticsSink(dataDir.Path(), bad), std::invalid_argument) << bad;
    }
}

} // namespace
} // namespace Aeon::Services
