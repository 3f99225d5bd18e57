#include "game/components/Notifications.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::Components {

void Notifications::OnEnable() {
    _lifetimeDisposables.Add(EnableAfterDelay());
}

void Notifications::OnDisable() {
    _lifetimeDisposables.Clear();
}

Aeon::Async::Task Notifications::EnableAfterDelay() {
    co_await Aeon::Async::Seconds(EnableDelaySeconds);
    Aeon::Log::Info("Notification manager enabled -> " + IosIdentifier);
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
    platform.notifications->Cancel(StoredNotificationId());

    Aeon::Services::LocalNotification notification;
    notification.title = Managers::MLocalize::Table().Get(TITLE_TEXT);
    notification.fireTimeUnixSeconds = Aeon::Platform::UnixSeconds() + int64_t{hours} * 3600;
    notification.channelId = AndroidIdentifier;
    notification.largeIcon = LargeIcon;
    const int id = platform.notifications->Send(notification);
    if (id == 0) Aeon::Log::Warning("Notifications: the channel \"" + AndroidIdentifier + "\" refused the reminder");

    if (platform.store) platform.store->Set(ANDROID_PREFS_KEY, std::to_string(id));
}

} // namespace Tessel::Aeonfold::Components
