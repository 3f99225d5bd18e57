/*
 * Checks the reminder that the game schedules for a day ahead each time its scene starts. Two
 * seconds after being enabled the component registers its channel, cancels the reminder whose id
 * it finds in the store, schedules a new one and stores the new id. That stored id is what links
 * one start to the next and keeps a single reminder pending. The tests build a small scene from
 * JSON, step the time by hand and read the fake services.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/components/Notifications.h"
#include "game/managers/MLocalize.h"
#include "tests/support/TestRuntime.h"

namespace {

using Aeon::LogLevel;
using Aeon::Services::NotificationImportance;
using Aeon::Testing::TestRuntime;
using Tessel::Aeonfold::Components::Notifications;

// MLocalize is part of the scene because TITLE_TEXT holds a key, which the sent title must show
// translated. The ids and the store key are test values that the checks below repeat.
constexpr const char* Prefab = R"({ "name": "Root", "children": [
    { "name": "MLocalize", "components": [ { "type": "MLocalize" } ] },
    { "name": "Notifications", "components": [ { "type": "NotificationManager" }, { "type": "Notifications",
      "fields": { "hours": 24, "ANDROID_PREFS_KEY": "ReminderId", "TITLE_TEXT": "KEY_NOTIFICATION_TITLE",
                  "IosIdentifier": "reminder-log-name", "AndroidIdentifier": "reminder-channel" } } ] } ] })";

class NotificationsTest : public ::testing::Test {
protected:
    // Returns the object that carries the component, so that a test can switch it off and on to
    // play a new start.
    Aeon::SceneObject& Build() {
        auto& root = rt.AddFromJson(Prefab);
        return *root.Find("Notifications");
    }
    // Empty until a reminder has been scheduled, unless the test has put a value there itself.
    std::optional<std::string> StoredId() { return rt.Fakes().store.Get("ReminderId"); }
    Aeon::Services::RecordingNotificationService& Service() { return rt.Fakes().notifications; }

    TestRuntime rt;
};

TEST_F(NotificationsTest, FirstStartSchedulesOneReminderTwoSecondsAfterEnabling) {
    Build();
    // Just short of the delay: 1.9 seconds must do nothing, and the 0.2 that follow bring the
    // total to 2.1 and cross it.
    rt.Step(1.9);
    EXPECT_EQ(Service().ChannelRegistrations(), 0u);
    EXPECT_TRUE(Service().SentNotifications().empty());

    // The clock is set after the component was enabled, so the expected time rests on the clock as
    // it stands at scheduling. The 900 milliseconds show that the time is cut to whole seconds and
    // not rounded up: 1,800,000,000 plus 86,400 gives 1,800,086,400.
    rt.Fakes().deviceClock.SetWallMilliseconds(1'800'000'000'900);
    rt.Step(0.2);

    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Notification manager enabled -> reminder-log-name"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "ScheduleNotification -> reminder-log-name"));
    ASSERT_EQ(Service().Channels().size(), 1u);
    const auto channel = Service().Channels()[0];
    EXPECT_EQ(channel.id, "reminder-channel");
    EXPECT_EQ(channel.name, "Civilization news");
    EXPECT_EQ(channel.description, "Aeonfold notifications");
    EXPECT_EQ(channel.importance, NotificationImportance::High);

    EXPECT_EQ(Service().CancelledIds(), std::vector<int>{0}) << "nothing stored yet: id 0 is cancelled, harmlessly";
    ASSERT_EQ(Service().Pending().size(), 1u);
    const auto pending = Service().Pending()[0];
    EXPECT_EQ(StoredId(), std::to_string(pending.id));
    const auto& n = pending.notification;
    EXPECT_EQ(n.channelId, "reminder-channel");
    EXPECT_EQ(n.largeIcon, "large_1");
    EXPECT_TRUE(n.text.empty());
    EXPECT_EQ(n.title, Tessel::Aeonfold::Managers::MLocalize::Table().Get("KEY_NOTIFICATION_TITLE"));
    EXPECT_NE(n.title, "KEY_NOTIFICATION_TITLE") << "the title is the localized text, not its key";
    EXPECT_EQ(n.fireTimeUnixSeconds, 1'800'000'000 + 24 * 3600)
        << "a day after, by the platform's device clock's wall clock";
}

TEST_F(NotificationsTest, EachStartReplacesThePendingReminder) {
    auto& object = Build();
    rt.Step(2.1);
    ASSERT_EQ(Service().Pending().size(), 1u);
    const int first = Service().Pending()[0].id;

    rt.Step(3600.0);
    // Switching the object off and on begins the two seconds again, which is why a further 2.1 are
    // stepped below.
    object.SetActive(false);
    object.SetActive(true); // the next start of the game scene
    // One hour later than 1,800,000,000 seconds, so the new reminder is due at 1,800,003,600 plus
    // 86,400, which is 1,800,090,000.
    rt.Fakes().deviceClock.SetWallMilliseconds(1'800'003'600'000);
    rt.Step(2.1);

    ASSERT_EQ(Service().Pending().size(), 1u) << "only the newest reminder is pending";
    const auto pending = Service().Pending()[0];
    EXPECT_NE(pending.id, first);
    // The last entry is compared and not the whole list, because the first start has already
    // cancelled id 0.
    EXPECT_EQ(Service().CancelledIds().back(), first);
    EXPECT_EQ(StoredId(), std::to_string(pending.id));
    EXPECT_EQ(pending.notification.fireTimeUnixSeconds, 1'800'003'600 + 24 * 3600)
        << "due a day after the latest start";
    EXPECT_EQ(Service().ChannelRegistrations(), 2u) << "the channel is registered at every start";
}

TEST_F(NotificationsTest, DisabledBeforeTheDelayNothingIsScheduled) {
    auto& object = Build();
    rt.Step(1.0);
    object.SetActive(false);
    // Runs far past the two seconds, so a delay that went on after the object was switched off
    // would show up as a sent reminder.
    rt.Step(5.0);
    EXPECT_TRUE(Service().SentNotifications().empty());
    EXPECT_FALSE(StoredId().has_value());
}

TEST_F(NotificationsTest, UnreadableStoredIdIsReportedAndReplaced) {
    rt.Fakes().store.Set("ReminderId", "not-a-number");
    Build();
    rt.Step(2.1);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "is not a number"));
    // An unreadable id is handled like an absent one: 0 is cancelled, scheduling goes on, and the
    // new id overwrites the bad text.
    EXPECT_EQ(Service().CancelledIds(), std::vector<int>{0});
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(StoredId(), std::to_string(Service().Pending()[0].id));
}

} // namespace
