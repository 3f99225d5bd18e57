/*
 * Checks how settings are read from a JSON file and what happens when that file is missing,
 * damaged or holds values of the wrong kind. The loading tests share one path: a temporary
 * directory, a recording log, Settings::Load, then typed values read back from the result. What
 * the log must hold depends on the case: nothing at warning or error level for a missing file, one
 * error for a file that cannot be used, and one warning for each rejected field. Secret text must
 * not appear in the log in the failing cases.
 */
#include "engine/services/Settings.h"
#include "tests/support/engine/RecordingLogSink.h"
#include "tests/support/engine/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Aeon::Services {
namespace {

using Testing::RecordingLogSink;
using Testing::TempDirectory;

constexpr const char* Token = "tok-7f3a9c1e";
constexpr const char* SecretPart = "s3cr3t-part";

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// 12345 is the secretId the tests write. As a substring it also matches 12345.5, so the fractional
// value is caught as well.
bool LogReveals(const RecordingLogSink& log) {
    return log.AnyContains(Token) || log.AnyContains(SecretPart) || log.AnyContains("12345");
}

TEST(SettingsTest, SecretsPrintAsStars) {
    const Secret secret(Token);
    std::ostringstream out;
    out << "token=" << secret;
    EXPECT_EQ(out.str(), "token=***");
#if defined(__cpp_lib_format)
    EXPECT_EQ(std::format("token={}", secret), "token=***");
#endif
    EXPECT_EQ(secret.Reveal(), Token);
    EXPECT_TRUE(Secret().Empty());
}

TEST(SettingsTest, AMissingFileGivesTheDefaults) {
    const TempDirectory dataDir;
    RecordingLogSink log;
    const Settings settings = Settings::Load(Settings::DefaultPath(dataDir.Path()), log.Sink());

    const AttributionSettings attribution = settings.Attribution();
    EXPECT_FALSE(attribution.enabled);
    EXPECT_TRUE(attribution.appToken.Empty());
    EXPECT_EQ(attribution.environment, "sandbox");
    // The key is absent, so the caller's own fallback comes back unchanged.
    EXPECT_EQ(settings.GetNumber("connectivity.timeout", 4.5), 4.5);
    EXPECT_EQ(log.Count(Os::LogLevel::Error) + log.Count(Os::LogLevel::Warning), 0u);
}

TEST(SettingsTest, TheAttributionRecordIsReadFromTheFile) {
    const TempDirectory dataDir;
    WriteFile(Settings::DefaultPath(dataDir.Path()),
              std::string(R"({"attribution": {"appToken": ")") + Token +
                  R"(", "environment": "production", "logLevel": "verbose", "secretId": 12345,
                      "info1": ")" +
                  SecretPart + R"(", "info2": "2", "info3": "3", "info4": "4"},
                  "connectivity": {"timeout": 3, "url": "https://example.com/"}, "debug": true})");
    RecordingLogSink log;
    const Settings settings = Settings::Load(Settings::DefaultPath(dataDir.Path()), log.Sink());

    const AttributionSettings attribution = settings.Attribution();
    // The file has no "enabled" key, so the flag is derived from the rest of the record.
    EXPECT_TRUE(attribution.enabled);
    EXPECT_EQ(attribution.appToken.Reveal(), Token);
    EXPECT_EQ(attribution.environment, "production");
    EXPECT_EQ(attribution.logLevel, "verbose");
    // The file holds a JSON number, yet the secret is read back as text.
    EXPECT_EQ(attribution.secretId.Reveal(), "12345");
    // The fields info1 to info4 land at indices 0 to 3.
    EXPECT_EQ(attribution.secretInfo[0].Reveal(), SecretPart);
    EXPECT_EQ(attribution.secretInfo[3].Reveal(), "4");
    EXPECT_EQ(settings.GetNumber("connectivity.timeout", 0), 3.0);
    EXPECT_EQ(settings.GetString("connectivity.url"), "https://example.com/");
    EXPECT_TRUE(settings.GetBool("debug", false));
    // timeout is a number, so a path that goes on through it finds nothing instead of failing.
    EXPECT_FALSE(settings.Has("connectivity.timeout.deeper"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsTest, BadFilesAndBadValuesFallBackWithoutRevealingSecrets) {
    const TempDirectory dataDir;
    const std::filesystem::path file = dataDir.Path() / "custom-settings.json";
    const std::string token(Token);
    const std::string part(SecretPart);

    const std::string damaged[] = {
        R"({"attribution": {"appToken": ")" + token + R"( oops)", // cut off inside the token
        R"({"attribution": {"appToken": )" + token + "}}",        // the token unquoted
        "[\"" + token + "\"]",                                    // not an object
    };
    for (const std::string& text : damaged) {
        WriteFile(file, text);
        // A new log each round, so the count of one error belongs to this file alone.
        RecordingLogSink log;
        const Settings settings = Settings::Load(file, log.Sink());
        EXPECT_FALSE(settings.Attribution().enabled) << text;
        EXPECT_EQ(log.Count(Os::LogLevel::Error), 1u) << text;
        EXPECT_FALSE(LogReveals(log)) << text;
    }

    // This file parses, but four fields are unusable: an object as token, an environment that is
    // not accepted, an array as log level and a fractional id. Each falls back by itself and gives
    // one warning, which makes the four counted below.
    WriteFile(file, R"({"attribution": {"appToken": {"nested": ")" + token + R"("}, "environment": "staging",
                       "logLevel": [")" +
                        part + R"("], "secretId": 12345.5}})");
    RecordingLogSink log;
    const AttributionSettings attribution = Settings::Load(file, log.Sink()).Attribution();
    EXPECT_FALSE(attribution.enabled);
    EXPECT_EQ(attribution.environment, "sandbox");
    EXPECT_EQ(attribution.logLevel, "info");
    EXPECT_TRUE(attribution.secretId.Empty());
    EXPECT_EQ(log.Count(Os::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.AnyContains("attribution.appToken"));
    EXPECT_FALSE(LogReveals(log));
}

} // namespace
} // namespace Aeon::Services
