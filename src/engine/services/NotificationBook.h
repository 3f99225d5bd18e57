#pragma once

#include "engine/services/NotificationService.h"

#include <string>
#include <vector>

namespace Aeon::Services {

// The bookkeeping every notification service shares: registered channels, pending notifications in the order
// they were sent, and the next id to hand out.
struct NotificationBook {
    std::vector<NotificationChannel> channels;
    std::vector<PendingNotification> pending;
    int nextId = 1;

    const NotificationChannel* FindChannel(const std::string& id) const;
    void RegisterChannel(const NotificationChannel& channel);
    // Returns the new id, or 0 when the channel is unknown.
    int Add(const LocalNotification& notification);
    // Returns whether a pending notification was removed.
    bool Remove(int id);
};

} // namespace Aeon::Services
