#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/ProgramRun.h"

using namespace Aeon::Testing;

namespace {

TEST(CommandLine, HelpListsEveryOption) {
    auto r = RunProgram({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--seconds", "--data-dir", "--help"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadArgumentsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless"}, "--headless needs --seconds N"},
        {{"--headless", "--seconds"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "abc"}, "not 'abc'"},
        {{"--headless", "--seconds", "-5"}, "not '-5'"},
        {{"--headless", "--seconds", "0"}, "not '0'"},
        {{"--headless", "--seconds", "5x"}, "not '5x'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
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

} // namespace
