/*
 * Writes small scripts of timed actions, passes them to the built game with --script and judges
 * the run by its exit code, output, log and picture files. A script that cannot be read or opened
 * must end the run with code 2, while a good one plays until the run's seconds are over.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/ProgramRun.h"

using namespace Aeon::Testing;

namespace {

TEST(ScriptedRun, AScriptLineThatCannotBeReadStopsBeforeAnythingStarts) {
    ScratchFolder scratch;
    const auto script = scratch.Path() / "play.txt";
    { std::ofstream(script) << "# warm up\n1 tap 360 640\n2 tap 360\n"; }
    // Only named, not created, so finding it after the run would mean the program had made it.
    const auto data = scratch.Path() / "data";
    auto r = RunProgram({"--headless", "--seconds", "5", "--data-dir", data.string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 3: tap takes X Y: 2 tap 360"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing is saved";

    r = RunProgram({"--headless", "--seconds", "5", "--script", (scratch.Path() / "missing.txt").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("cannot open"), std::string::npos) << r.output;
}

TEST(ScriptedRun, PicturesAreTakenAtTheirTimesInAHeadlessRun) {
    ScratchFolder scratch;
    const auto script = scratch.Path() / "play.txt";
    const auto early = scratch.Path() / "early.png", late = scratch.Path() / "late.png";
    {
        // The run lasts 8 seconds, so the pictures at 1.5 and 6 fall inside it and the action at
        // 99 is left over for the warning.
        std::ofstream(script) << "1 drag 360 900 360 500 0.4\n1.5 screenshot " << early.string() << "\n2 tap 360 640\n"
                              << "6 screenshot " << late.string() << "\n"
                              << "99 back\n";
    }
    auto r = RunProgram({"--headless", "--seconds", "8", "--data-dir", (scratch.Path() / "data").string(), "--script",
                         script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string a = ReadFile(early), b = ReadFile(late);
    ASSERT_GE(a.size(), 24u);
    // A PNG file carries these letters in bytes 1 to 3, after one non-text byte.
    EXPECT_EQ(a.substr(1, 3), "PNG");
    EXPECT_EQ(b.substr(1, 3), "PNG");
    EXPECT_NE(a, b) << "the world moved on between the two pictures";
    const std::string log = ReadFile(scratch.Path() / "data" / "aeonfold.log");
    EXPECT_NE(log.find("INFO Screenshot saved: " + early.string()), std::string::npos) << log;
    EXPECT_NE(log.find("WARNING The script's actions after"), std::string::npos)
        << "the back key at 99 s is never played";
}

} // namespace
