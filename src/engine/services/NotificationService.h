#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Aeon::Services {

// How insistently a channel's notifications are shown, on the phone's scale.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;

    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    int64_t fireTimeUnixSeconds = 0; // when it is shown, seconds since 1970 in UTC
    std::string channelId;
    std::string largeIcon;

    bool operator==(const LocalNotification&) const = default;
};

struct PendingNotification {
    int id = 0;
    LocalNotification notification;

    bool operator==(const PendingNotification&) const = default;
};

// The device's local notifications: channels, and notifications waiting to be shown. Ids are positive and never
// handed out twice, so an id kept from an earlier run can only ever cancel the notification it was given for.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Registers a channel, or updates the name, description and importance of one already registered.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification on a registered channel and returns its id; 0 (and nothing scheduled) when the
    // channel is not registered.
    virtual int Send(const LocalNotification& notification) = 0;
    // Cancels a pending notification; an id that is not pending (0 included) changes nothing.
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;

    virtual std::vector<NotificationChannel> Channels() const = 0;
    virtual std::vector<PendingNotification> Pending() const = 0;
};

} // namespace Aeon::Services
