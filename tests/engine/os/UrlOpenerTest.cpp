/*
 * Tests the way from a web address to a running helper process. CheckWebAddress is tried on two
 * shared lists, and DesktopUrlOpener is then given the same lists with a recording spawner in
 * place of real processes, so that the exact argument vector and the log can be compared.
 * RecordingUrlOpener must give the same kind of answers. The last tests start real programs
 * through PosixProcessSpawner, where children have to be reaped before their effects or exit
 * statuses are looked at.
 */
#include "engine/os/DesktopUrlOpener.h"
#include "engine/os/PosixProcessSpawner.h"
#include "engine/os/RecordingProcessSpawner.h"
#include "engine/os/RecordingUrlOpener.h"
#include "engine/os/WebAddress.h"
#include "tests/support/engine/RecordingLogSink.h"
#include "tests/support/engine/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Aeon::Os {
namespace {

using Testing::RecordingLogSink;

const std::vector<std::string> AcceptedAddresses = {
    "https://example.com",
    "http://example.com/",
    "https://example.com/privacy?lang=en&v=2#top",
    "HTTPS://Example.COM:8443/a%20b",
    "https://[::1]:8080/",
    "https://store.example.org/app/details/id=1,2+3!~_.-",
};

const std::vector<std::string> RefusedAddresses = {
    "",
    "file:///etc/passwd",
    "FILE:///etc/passwd",
    "javascript:alert(1)",
    "data:text/html,hello",
    "ftp://example.com/",
    "https:example.com",
    "https://",
    "https://:443/",
    "https://user@evil.example/",
    " https://example.com",
    "-https://example.com",
    "https://example.com/a b",
    "https://example.com/`id`",
    "https://example.com/$(reboot)",
    "https://example.com/;rm -rf ~",
    // One character each that a web address may hold but a helper shell script would act on.
    "https://example.com/$HOME",
    "https://example.com/;reboot",
    "https://example.com/x(1)",
    "https://example.com/*",
    "https://example.com/a|b",
    "https://example.com/a>out",
    "https://example.com/'quoted'",
    "https://example.com/\"quoted\"",
    "https://example.com/back\\slash",
    "https://example.com/\nxterm",
    std::string("https://exa\0mple.com", 20),
    "https://example.com/%zz",
    "https://example.com/%4",
    "https://пример.рф/",
    "https://example.com/" + std::string(MaxWebAddressLength, 'a'),
};

TEST(UrlOpenerTest, OnlyPlainWebAddressesPassTheCheck) {
    for (const std::string& address : AcceptedAddresses) {
        const WebAddressCheck check = CheckWebAddress(address);
        EXPECT_TRUE(check.accepted) << address << ": " << check.reason;
    }
    for (const std::string& address : RefusedAddresses) {
        const WebAddressCheck check = CheckWebAddress(address);
        EXPECT_FALSE(check.accepted) << address;
        // A refusal has to carry a reason, not just the flag.
        EXPECT_FALSE(check.reason.empty()) << address;
    }
}

TEST(UrlOpenerTest, DesktopOpenerStartsTheHelperWithTheAddressAsOneArgument) {
    RecordingProcessSpawner spawner;
    RecordingLogSink log;
    DesktopUrlOpener opener(spawner, log.Sink());

    for (const std::string& address : AcceptedAddresses) {
        EXPECT_TRUE(opener.Open(address).Opened()) << address;
    }
    // Checked with ASSERT because the loop below indexes the recorded calls by position.
    ASSERT_EQ(spawner.Calls().size(), AcceptedAddresses.size());
    for (std::size_t i = 0; i < AcceptedAddresses.size(); ++i) {
        const std::vector<std::string> expected = {"xdg-open", AcceptedAddresses[i]};
        EXPECT_EQ(spawner.Calls()[i], expected);
    }
}

TEST(UrlOpenerTest, DesktopOpenerRefusesWithoutStartingAnything) {
    RecordingProcessSpawner spawner;
    RecordingLogSink log;
    DesktopUrlOpener opener(spawner, log.Sink());

    for (const std::string& address : RefusedAddresses) {
        const OpenUrlResult result = opener.Open(address);
        EXPECT_FALSE(result.Opened()) << address;
        EXPECT_FALSE(result.error.empty()) << address;
    }
    EXPECT_TRUE(spawner.Calls().empty());
    // Each refused address gives one warning, the empty one included.
    EXPECT_EQ(log.Count(LogLevel::Warning), RefusedAddresses.size());
    // The log line explains the refusal without repeating what was refused.
    EXPECT_FALSE(log.AnyContains("reboot"));
    EXPECT_FALSE(log.AnyContains("passwd"));
}

TEST(UrlOpenerTest, DesktopOpenerReportsAHelperThatCannotStart) {
    RecordingProcessSpawner spawner;
    spawner.FailWith("cannot start xdg-open: No such file or directory");
    RecordingLogSink log;
    DesktopUrlOpener opener(spawner, log.Sink());

    const OpenUrlResult result = opener.Open("https://example.com/privacy");
    EXPECT_FALSE(result.Opened());
    EXPECT_NE(result.error.find("xdg-open"), std::string::npos);
    // A helper that cannot start is logged as an error, while a refused address is only a warning.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(UrlOpenerTest, RecordingOpenerAnswersLikeTheDesktopOne) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://example.com/store").Opened());
    EXPECT_FALSE(opener.Open("javascript:alert(1)").Opened());
    // Each list holds only its own kind: a refused address must not show up among the opened ones.
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/store"});
    EXPECT_EQ(opener.Refused(), std::vector<std::string>{"javascript:alert(1)"});
}

// Waits until every started child has been collected.
bool ReapAll(PosixProcessSpawner& spawner) {
    // The steady clock keeps the limit at ten seconds even if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (spawner.RunningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        spawner.ReapFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Counted again after the loop, so running out of time gives false, while children collected
    // in the last round still give true.
    return spawner.RunningCount() == 0;
}

TEST(UrlOpenerTest, PosixSpawnerPassesArgumentsVerbatimWithNoShell) {
    const Testing::TempDirectory folder;
    // A shell would split, expand or run parts of this name; an argument vector hands it over as it is.
    const std::string name = "a b;touch injected|$(touch injected)`touch injected`&&*'\"";
    PosixProcessSpawner spawner;

    const SpawnResult result = spawner.Spawn({"touch", (folder.Path() / name).string()});
    ASSERT_TRUE(result.Started()) << result.error;
    EXPECT_GT(result.processId, 0);
    // touch runs as a separate process, so the folder may be read only after that process has been
    // collected.
    ASSERT_TRUE(ReapAll(spawner));

    std::vector<std::string> created;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        created.push_back(entry.path().filename().string());
    }
    // Exactly one entry with the full name shows that the path arrived in one piece. Split at its
    // first space, it would have left a file called "a" here.
    EXPECT_EQ(created, std::vector<std::string>{name});
}

TEST(UrlOpenerTest, PosixSpawnerReportsMissingProgramsAndFailedExits) {
    RecordingLogSink log;
    PosixProcessSpawner spawner(log.Sink());

    const SpawnResult missing = spawner.Spawn({"aeon-no-such-program-anywhere"});
    // A program that does not exist is reported by Spawn itself, not later as a failed exit.
    EXPECT_FALSE(missing.Started());
    EXPECT_NE(missing.error.find("aeon-no-such-program-anywhere"), std::string::npos);
    EXPECT_FALSE(spawner.Spawn({}).Started());
    // Neither the missing program nor the empty argument list may leave a child behind in the
    // count, or ReapAll would wait for it.
    EXPECT_EQ(spawner.RunningCount(), 0u);

    // The program "false" starts normally and then exits with status 1, so its failure shows up
    // only when it is reaped.
    ASSERT_TRUE(spawner.Spawn({"false"}).Started());
    ASSERT_TRUE(ReapAll(spawner));
    // The count covers the whole test, so the two failed starts above must not have logged
    // warnings of their own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.AnyContains("false exited with status 1"));
}

} // namespace
} // namespace Aeon::Os
