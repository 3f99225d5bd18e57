// The log file: each line carries its date, and the file never grows past its bound.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/engine/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the text comes back byte for byte. A file that cannot be opened gives an
// empty string, which then fails whatever is searched for in it.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { Aeon::Log::SetStderr(false); }
    void TearDown() override {
        // The log is shared by the whole process, so the next test would inherit the lowered bound
        // and the open file. Closing here also comes before `folder` is destroyed.
        Aeon::Log::CloseFile();
        Aeon::Log::SetMaxFileBytes(Aeon::Log::DefaultMaxFileBytes);
        Aeon::Log::SetStderr(true);
    }
    Aeon::Testing::TempDirectory folder;
};

TEST_F(LogFileTest, EveryLineCarriesItsDateAndTime) {
    const fs::path file = folder.Path() / "game.log";
    ASSERT_TRUE(Aeon::Log::SetFile(file.string()));
    Aeon::Log::Warning("first");
    Aeon::Log::Info("second");
    Aeon::Log::CloseFile();
    const std::regex line(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} (INFO|WARNING) (first|second))");
    std::istringstream lines(Read(file));
    int count = 0;
    // The count rises once per line read, so an empty file cannot pass just because no line failed
    // to match.
    for (std::string l; std::getline(lines, l); ++count)
        EXPECT_TRUE(std::regex_match(l, line)) << l;
    EXPECT_EQ(count, 2);
}

TEST_F(LogFileTest, TheFileIsRotatedAtItsBoundAndKeepsOneOlderFile) {
    const fs::path file = folder.Path() / "game.log";
    Aeon::Log::SetMaxFileBytes(4000);
    ASSERT_TRUE(Aeon::Log::SetFile(file.string()));
    // Each message has at least 31 characters, so 500 of them exceed 15000 bytes: the bound of
    // 4000 is passed several times, yet `.1` stays the one older file.
    for (int i = 0; i < 500; ++i)
        Aeon::Log::Info("line number " + std::to_string(i) + " of a long session");
    Aeon::Log::CloseFile();
    EXPECT_LE(fs::file_size(file), 4000u);
    EXPECT_LE(fs::file_size(file.string() + ".1"), 4100u);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
    EXPECT_NE(Read(file).find("line number 499 "), std::string::npos);

    // A file already past the bound when the program starts is set aside at once.
    { std::ofstream(file, std::ios::app) << std::string(5000, 'x') << "\n"; }
    ASSERT_TRUE(Aeon::Log::SetFile(file.string()));
    Aeon::Log::Info("fresh start");
    Aeon::Log::CloseFile();
    // Under 200 bytes means the 5000 filler characters are no longer in this file.
    EXPECT_LT(fs::file_size(file), 200u);
    EXPECT_NE(Read(file).find("fresh start"), std::string::npos);
}

} // namespace
