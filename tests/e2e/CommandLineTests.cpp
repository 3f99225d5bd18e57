/*
 * Runs the built program as a child with different command lines and judges it from outside: by
 * its exit code, its printed output and the files it leaves behind. The exit codes checked are 0
 * for a good run, 1 for a run that fails on its data, resources or output file, and 2 for
 * arguments that are refused. Tests that play the game give it a scratch data folder, then read
 * the log, the store or the picture from there. Text is matched by fragments, so wording around
 * them may change freely, but the fragments themselves are a contract with the program.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/ProgramRun.h"

using namespace Aeon::Testing;

namespace {

TEST(CommandLine, HelpListsEveryOption) {
    auto r = RunProgram({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--seconds", "--screenshot", "--data-dir", "--script", "--help"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadArgumentsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Where a bad value was given, the fragment quotes it back. "5x" must be refused whole, not
    // read as 5 with the tail dropped.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless"}, "--headless needs --seconds N"},
        {{"--headless", "--seconds"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "abc"}, "not 'abc'"},
        {{"--headless", "--seconds", "-5"}, "not '-5'"},
        {{"--headless", "--seconds", "0"}, "not '0'"},
        {{"--headless", "--seconds", "5x"}, "not '5x'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--screenshot", "shot.png"}, "--screenshot needs --seconds N"},
        {{"--seconds", "1", "--screenshot"}, "--screenshot needs a file name"},
        {{"--headless", "--seconds", "1", "--script"}, "--script needs a file"},
    };
    for (auto& c : cases) {
        auto r = RunProgram(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(HeadlessRun, StartsTheGameSceneRunsAndLeavesALog) {
    ScratchFolder data;
    auto r = RunProgram({"--headless", "--seconds", "5", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(data.Path() / "aeonfold.log");
    EXPECT_NE(log.find("INFO Scene loaded: Bootstrap"), std::string::npos) << log;
    EXPECT_NE(log.find("INFO Scene loaded: GameProd"), std::string::npos) << log;
    EXPECT_NE(log.find("INFO Aeonfold stopped"), std::string::npos) << log;
    // The spaces on both sides match the level column of a log line, so a word that merely
    // contains ERROR does not fail the run.
    EXPECT_EQ(log.find(" ERROR "), std::string::npos) << log;
    EXPECT_EQ(log.find(" EXCEPTION "), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "store.db"));
}

TEST(HeadlessRun, AnUnusableDataFolderIsAClearError) {
    ScratchFolder data;
    // A file where the store should be a database.
    { std::ofstream(data.Path() / "store.db") << "not a database"; }
    auto r = RunProgram({"--headless", "--seconds", "1", "--data-dir", data.Path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find((data.Path() / "store.db").string()), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(data.Path() / "store.db"), "not a database") << "nothing the player had is touched";
}

TEST(ScreenshotRun, DrawsTheLastFrameIntoAPortraitPng) {
    ScratchFolder data;
    const auto shot = data.Path() / "shot.png";
    auto r = RunProgram({"--screenshot", shot.string(), "--seconds", "1", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A PNG's header says its size: 720 x 1280.
    const std::string png = ReadFile(shot);
    // Width and height are four bytes each at offsets 16 and 20, so 24 bytes is the least that
    // be32 can read without running past the string.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG numbers are big-endian. The uint8_t cast comes first because char may be signed: 720 is
    // stored as 00 00 02 D0, and D0 widened as a negative char would set the upper bits instead of
    // giving 2 * 256 + 208.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 720u);
    EXPECT_EQ(be32(20), 1280u);
    const std::string log = ReadFile(data.Path() / "aeonfold.log");
    EXPECT_NE(log.find("INFO Screenshot saved: " + shot.string()), std::string::npos) << log;
    EXPECT_NE(log.find("INFO Aeonfold stopped"), std::string::npos) << log;

    // A picture that cannot be written is a clear error.
    r = RunProgram({"--screenshot", (data.Path() / "missing" / "x.png").string(), "--seconds", "1", "--data-dir",
                    data.Path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("cannot save the screenshot"), std::string::npos) << r.output;
}

} // namespace

namespace {

TEST(HeadlessRun, ABrokenConfigurationAssetStopsTheGameNamingTheFileAndRow) {
    ScratchFolder data;
    ScratchFolder resources;
    // The damage is done to a copy, so the resources the other tests play with stay whole.
    std::filesystem::copy(AEON_RESOURCES_DIR, resources.Path(), std::filesystem::copy_options::recursive);
    const auto table = resources.Path() / "Config" / "PlayerLevels.json";
    std::string text = ReadFile(table);
    // Damage the second row's experience.
    const std::string row = "[2, 5, ";
    const auto at = text.find(row);
    // Has to be fatal: replace at npos would throw. It also catches a table whose second row has
    // been rebalanced, when the fragment above must follow.
    ASSERT_NE(at, std::string::npos);
    // Only the number becomes a string, so the table is still valid JSON and the refusal must come
    // from checking the row's types, not from parsing.
    text.replace(at, row.size(), "[2, \"lots\", ");
    { std::ofstream(table) << text; }

    // This changes the test process's own environment, so it is undone right after the run and
    // before any check, or later tests would start with this folder.
    setenv("AEONFOLD_RESOURCES", resources.Path().c_str(), 1);
    auto r = RunProgram({"--headless", "--seconds", "3", "--data-dir", data.Path().string()});
    unsetenv("AEONFOLD_RESOURCES");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const std::string log = ReadFile(data.Path() / "aeonfold.log");
    EXPECT_NE(log.find("ERROR Configuration: Config/PlayerLevels.json"), std::string::npos) << log;
    EXPECT_NE(log.find("The configuration assets were refused"), std::string::npos) << log;
}

} // namespace
