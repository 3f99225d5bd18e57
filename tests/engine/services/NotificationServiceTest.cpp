/*
 * Tests two notification services, one that keeps its book in a JSON file and one that records
 * calls in memory. Parameterised tests hold both to the same rules for channels and ids: a channel
 * must be registered before Send accepts a notification for it, and an id is not handed out twice.
 * The remaining tests reopen the file service on the same directory to check what survives, how
 * damaged content is set aside, and what happens when saving fails.
 */
#include "engine/services/FileNotificationService.h"
#include "engine/services/RecordingNotificationService.h"
#include "tests/support/engine/RecordingLogSink.h"
#include "tests/support/engine/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace Aeon::Services {
namespace {

using Testing::RecordingLogSink;
using Testing::TempDirectory;

const NotificationChannel News{"aeonfold_news", "Civilization news", "Aeonfold notifications",
                               NotificationImportance::High};

// Reminders differ only in their fire time and all name the News channel, so Send refuses them
// until News is registered.
LocalNotification Reminder(int64_t fireTime) {
    return {"Your people miss you", "", fireTime, News.id, "large_1"};
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the whole text is on disk before a
// service opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The rules both services follow, whatever keeps their book.
class NotificationRulesTest : public testing::TestWithParam<std::string> {
protected:
    // The test parameter picks the implementation; only the file service uses the directory.
    std::unique_ptr<NotificationService> Make() {
        if (GetParam() == "file") {
            return std::make_unique<FileNotificationService>(_dataDir.Path());
        }
        return std::make_unique<RecordingNotificationService>();
    }

    TempDirectory _dataDir;
};

TEST_P(NotificationRulesTest, IdsAreFreshAndCancellingSomethingNotPendingChangesNothing) {
    auto service = Make();
    // A refused Send returns 0 and uses up no id, since the first accepted one below still gets 1.
    EXPECT_EQ(service->Send(Reminder(100)), 0); // no channel yet
    service->RegisterChannel(News);
    service->RegisterChannel(News); // every start registers it again
    ASSERT_EQ(service->Channels().size(), 1u);

    service->Cancel(0); // a first start has no stored id
    const int first = service->Send(Reminder(100));
    EXPECT_EQ(first, 1);
    service->Cancel(first);
    const int second = service->Send(Reminder(200));
    EXPECT_EQ(second, 2);
    service->Cancel(first); // an old id does not touch the new reminder
    service->Cancel(99);

    ASSERT_EQ(service->Pending().size(), 1u);
    EXPECT_EQ(service->Pending()[0].id, second);
    EXPECT_EQ(service->Pending()[0].notification.fireTimeUnixSeconds, 200);

    service->Send(Reminder(300));
    service->CancelAll();
    EXPECT_TRUE(service->Pending().empty());
    // The reminder for 300 took id 3, and CancelAll does not reset the counter, so the next id is
    // 4.
    EXPECT_EQ(service->Send(Reminder(400)), 4);
}

INSTANTIATE_TEST_SUITE_P(BothServices, NotificationRulesTest, testing::Values("file", "recording"));

TEST(NotificationServiceTest, ChannelsAndPendingNotificationsOutliveTheService) {
    const TempDirectory dataDir;
    {
        FileNotificationService service(dataDir.Path());
        service.RegisterChannel(News);
        service.Send(Reminder(1700086400));
        // Id 2 is given out and cancelled at once. No pending entry is left to show it was used,
        // so the counter itself has to be saved.
        service.Cancel(service.Send(Reminder(1700090000)));
    }
    FileNotificationService service(dataDir.Path());
    EXPECT_EQ(service.Channels(), std::vector<NotificationChannel>{News});
    ASSERT_EQ(service.Pending().size(), 1u);
    EXPECT_EQ(service.Pending()[0], (PendingNotification{1, Reminder(1700086400)}));
    EXPECT_EQ(service.Send(Reminder(1)), 3); // id 2 was handed out before, even though it was cancelled

    EXPECT_TRUE(nlohmann::json::parse(ReadFile(service.FilePath())).is_object());
    // No temporary file may be left behind once saving has finished.
    EXPECT_FALSE(std::filesystem::exists(dataDir.Path() / "notifications.json.tmp"));
}

TEST(NotificationServiceTest, ADamagedFileIsKeptAsideAndReplaced) {
    // A valid channel for the last two cases, so that only their pending entries are at fault: a
    // fire time that is text, and id 2 used twice.
    const std::string channel = R"({"id":"c","name":"n","importance":3})";
    // The cases run from text that is no JSON object (cut off, empty, an array) to objects with a
    // wrong field: pending not an array, a channel without a name, importance 9, and a counter of
    // 0.
    const std::string damagedFiles[] = {
        "{\"nextId\": 2, \"chann",
        "",
        "[1, 2]",
        R"({"nextId":1,"channels":[],"pending":{}})",
        R"({"nextId":1,"channels":[{"id":"c","importance":3}],"pending":[]})",
        R"({"nextId":1,"channels":[{"id":"c","name":"n","importance":9}],"pending":[]})",
        R"({"nextId":0,"channels":[],"pending":[]})",
        R"({"nextId":5,"channels":[)" + channel +
            R"(],"pending":[{"id":2,"title":"t","fireTime":"soon","channel":"c"}]})",
        R"({"nextId":5,"channels":[)" + channel +
            R"(],"pending":[{"id":2,"title":"a","fireTime":1,"channel":"c"},{"id":2,"title":"b","fireTime":1,"channel":"c"}]})",
    };
    for (const std::string& damaged : damagedFiles) {
        // Each case gets its own directory, so a file set aside by one cannot satisfy the check of
        // the next.
        const TempDirectory dataDir;
        const std::filesystem::path file = dataDir.Path() / "notifications.json";
        WriteFile(file, damaged);
        RecordingLogSink log;

        {
            FileNotificationService service(dataDir.Path(), log.Sink());
            EXPECT_TRUE(service.Pending().empty()) << damaged;
            EXPECT_TRUE(service.Channels().empty()) << damaged;
            EXPECT_EQ(log.Count(Os::LogLevel::Error), 1u) << damaged;
            EXPECT_TRUE(log.AnyContains("damaged")) << damaged;
            EXPECT_EQ(ReadFile(dataDir.Path() / "notifications.json.damaged"), damaged);
            EXPECT_TRUE(nlohmann::json::parse(ReadFile(file)).is_object()) << damaged; // replaced at once

            service.RegisterChannel(News);
            // Nothing is taken over from the damaged file, not even a readable counter such as 5,
            // so ids start again at 1.
            EXPECT_EQ(service.Send(Reminder(10)), 1);
        }
        // Reopening shares the same log. The error count staying at 1 shows that the replacement
        // file loads without complaint.
        FileNotificationService reopened(dataDir.Path(), log.Sink());
        EXPECT_EQ(reopened.Pending().size(), 1u) << damaged;
        EXPECT_EQ(log.Count(Os::LogLevel::Error), 1u) << damaged;
    }
}

TEST(NotificationServiceTest, AHandEditedCounterNeverReissuesAPendingId) {
    const TempDirectory dataDir;
    WriteFile(dataDir.Path() / "notifications.json",
              R"({"nextId":1,"channels":[{"id":"aeonfold_news","name":"Civilization news","importance":4}],)"
              R"("pending":[{"id":5,"title":"t","fireTime":1,"channel":"aeonfold_news"}]})");
    RecordingLogSink log;
    FileNotificationService service(dataDir.Path(), log.Sink());
    // A counter that is too low is not treated as damage: it is corrected without a log line and
    // the entries are kept.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(service.Channels()[0].description, ""); // optional fields may be left out
    // The file says 1, but id 5 is pending, so the next id is one above it.
    EXPECT_EQ(service.Send(Reminder(2)), 6);
}

TEST(NotificationServiceTest, AFailedSaveIsLoggedAndTheBookStillWorks) {
    const TempDirectory parent;
    const std::filesystem::path notAFolder = parent.Path() / "data";
    WriteFile(notAFolder, "a file where the data folder should be");
    RecordingLogSink log;
    // The data path is itself a file, so nothing can be saved beneath it, yet the constructor must
    // not throw.
    FileNotificationService service(notAFolder, log.Sink());

    service.RegisterChannel(News);
    EXPECT_EQ(service.Send(Reminder(5)), 1);
    EXPECT_EQ(service.Pending().size(), 1u);
    // RegisterChannel and Send each try to save, and each failure is logged, which makes two
    // errors.
    EXPECT_EQ(log.Count(Os::LogLevel::Error), 2u);
    EXPECT_TRUE(log.AnyContains("Cannot save notifications"));
}

TEST(NotificationServiceTest, TheRecordingServiceKeepsWhatWasAsked) {
    RecordingNotificationService service;
    service.RegisterChannel(News);
    service.RegisterChannel(News);
    service.Cancel(0);
    const int id = service.Send(Reminder(86400));

    // Registrations are counted per call, so the repeat shows here even though the channel is
    // listed once. The Cancel(0) is likewise recorded although it cancels nothing.
    EXPECT_EQ(service.ChannelRegistrations(), 2u);
    EXPECT_EQ(service.CancelledIds(), std::vector<int>{0});
    EXPECT_EQ(service.SentNotifications(), std::vector<LocalNotification>{Reminder(86400)});
    EXPECT_EQ(service.Pending(), (std::vector<PendingNotification>{{id, Reminder(86400)}}));
}

} // namespace
} // namespace Aeon::Services
