/*
 * Replaces the pending return reminder with a new one shortly after the component is enabled. The
 * id of the last reminder is kept both in memory and in the key/value store, which lets a later
 * run cancel what this one sent. A game reset takes the other path: it cancels the pending
 * reminder and blocks scheduling from then on.
 */
#include "game/components/Notifications.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/app/App.h"
#include "game/managers/CUserData.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::Components {

void Notifications::OnEnable() {
    // Read before any reset can erase the store. An id already held from an earlier enable is
    // kept.
    if (_pendingId == 0) _pendingId = StoredNotificationId();
    _lifetimeDisposables.Add(EnableAfterDelay());
    _lifetimeDisposables.Add(CancelOnReset());
}

Aeon::Async::Task Notifications::CancelOnReset() {
    auto userData = co_await App::Managers.ResolveAsync<CUserData>();
    _lifetimeDisposables.Add(userData->ResetGame.Subscribe([this] { CancelPendingReminder(); }));
}

void Notifications::CancelPendingReminder() {
    // Set before the early return, so a reset blocks scheduling even when there is no service or
    // nothing to cancel.
    _gameReset = true;
    Aeon::Services::NotificationService* service = Aeon::Platform::Current().notifications;
    if (!service || _pendingId == 0) return;
    service->Cancel(_pendingId);
    Aeon::Log::Info("Notifications: the game was reset; the pending reminder " + std::to_string(_pendingId) +
                    " is cancelled");
    _pendingId = 0;
}

// _pendingId stays, so a later enable still knows which reminder to replace.
void Notifications::OnDisable() {
    _lifetimeDisposables.Clear();
}

Aeon::Async::Task Notifications::EnableAfterDelay() {
    co_await Aeon::Async::Seconds(EnableDelaySeconds);
    // Checked after the wait, so a reset during the delay still stops the reminder.
    if (_gameReset) co_return;
    Aeon::Log::Info("Notification manager enabled -> " + IosIdentifier);
    // The channel comes first because the reminder is sent out on its id.
    RegisterChannel();
    Schedule24hNotification();
}

void Notifications::RegisterChannel() {
    Aeon::Services::NotificationService* service = Aeon::Platform::Current().notifications;
    if (!service) return;
    Aeon::Services::NotificationChannel channel;
    channel.id = AndroidIdentifier;
    channel.name = ChannelName;
    channel.description = ChannelDescription;
    channel.importance = Aeon::Services::NotificationImportance::High;
    service->RegisterChannel(channel);
}

void Notifications::Schedule24hNotification() {
    Aeon::Log::Info("ScheduleNotification -> " + IosIdentifier);
    ScheduleAndroidNotification();
}

// Returns 0, meaning none, without a store, without an entry, or when the text is not wholly an
// int. With "12a" the parse stops at the "a", so last differs from end and the result is 0; a
// number too large for int sets error instead.
int Notifications::StoredNotificationId() {
    Aeon::Storage::KeyValueStore* store = Aeon::Platform::Current().store;
    if (!store) return 0;
    const std::optional<std::string> text = store->Get(ANDROID_PREFS_KEY);
    if (!text) return 0;
    int id = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, id);
    if (error != std::errc() || last != end) {
        Aeon::Log::Warning("Notifications: the stored reminder id under \"" + ANDROID_PREFS_KEY +
                           "\" is not a number; nothing is cancelled");
        return 0;
    }
    return id;
}

void Notifications::ScheduleAndroidNotification() {
    Aeon::Platform& platform = Aeon::Platform::Current();
    if (!platform.notifications) {
        Aeon::Log::Warning("Notifications: no notification service on this platform; no reminder is scheduled");
        return;
    }
    const int stored = StoredNotificationId();
    platform.notifications->Cancel(stored);
    // Covers an id known only in memory, for example when the stored text could not be read.
    if (_pendingId != 0 && _pendingId != stored) platform.notifications->Cancel(_pendingId);

    Aeon::Services::LocalNotification notification;
    notification.title = Managers::MLocalize::Table().Get(TITLE_TEXT);
    // Widened to 64 bits before multiplying, so a large hours value cannot overflow int. The
    // default 24 gives 86400 seconds from now.
    notification.fireTimeUnixSeconds = Aeon::Platform::UnixSeconds() + int64_t{hours} * 3600;
    notification.channelId = AndroidIdentifier;
    notification.largeIcon = LargeIcon;
    const int id = platform.notifications->Send(notification);
    _pendingId = id;
    if (id == 0) Aeon::Log::Warning("Notifications: the channel \"" + AndroidIdentifier + "\" refused the reminder");

    // A refused reminder is stored as "0", which reads back as none and overwrites the id
    // cancelled above.
    if (platform.store) platform.store->Set(ANDROID_PREFS_KEY, std::to_string(id));
}

} // namespace Tessel::Aeonfold::Components
