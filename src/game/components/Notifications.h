#pragma once
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"

namespace Tessel::Aeonfold::Components {

// The return reminder: at every start of the game scene, one local notification is scheduled `hours` hours
// ahead, replacing the one the previous start scheduled. So the reminder fires `hours` hours after the most recent
// start if the player has not come back.
class Notifications : public Aeon::Component {
public:
    static constexpr const char* ChannelName = "Civilization news";
    static constexpr const char* ChannelDescription = "Aeonfold notifications";
    static constexpr const char* LargeIcon = "large_1";
    static constexpr double EnableDelaySeconds = 2.0;

    void Fields(Aeon::FieldBinder& f) override {
        f("hours", hours);
        f("ANDROID_PREFS_KEY", ANDROID_PREFS_KEY);
        f("TITLE_TEXT", TITLE_TEXT);
        f("IosIdentifier", IosIdentifier);
        f("AndroidIdentifier", AndroidIdentifier);
    }
    void OnEnable() override;
    void OnDisable() override;

    void Schedule24hNotification();
    // Cancels the reminder the previous start left pending and schedules the new one.
    void ScheduleAndroidNotification();

    int hours = 24;
    // Key of the key/value store under which the pending reminder's id is kept.
    std::string ANDROID_PREFS_KEY = "ReminderNotificationId";
    // Localization key of the reminder's title.
    std::string TITLE_TEXT = "KEY_NOTIFICATION_TITLE";
    // The name the log lines use.
    std::string IosIdentifier = "aeonfold_reminder";
    // The channel's id, and the channel the reminder goes out on.
    std::string AndroidIdentifier = "aeonfold_reminder";

private:
    Aeon::Async::Task EnableAfterDelay();
    // A reset of the game erases the store, and with it the id of the pending reminder: it is cancelled first, and
    // none is scheduled after it in this run, so that the next start, a first start, leaves exactly one.
    Aeon::Async::Task CancelOnReset();
    void CancelPendingReminder();
    void RegisterChannel();
    int StoredNotificationId();

    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    // The reminder this start left pending (or the previous start's, until this one schedules its own); 0: none.
    int _pendingId = 0;
    bool _gameReset = false;
};

} // namespace Tessel::Aeonfold::Components
