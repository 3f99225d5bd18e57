/*
 * Searches its lists from front to back and accepts a notification only for a channel registered
 * before it.
 */
#include "engine/services/NotificationBook.h"

namespace Aeon::Services {

// The pointer leads into channels, so adding a channel later may leave it dangling.
const NotificationChannel* NotificationBook::FindChannel(const std::string& id) const {
    for (const NotificationChannel& channel : channels) {
        if (channel.id == id) {
            return &channel;
        }
    }
    return nullptr;
}

void NotificationBook::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& known : channels) {
        if (known.id == channel.id) {
            known = channel;
            return;
        }
    }
    channels.push_back(channel);
}

int NotificationBook::Add(const LocalNotification& notification) {
    if (FindChannel(notification.channelId) == nullptr) {
        return 0;
    }
    // A counter set below 1 starts again at 1: Add answers 0 for an unknown channel, so 0 must not
    // become an id.
    if (nextId < 1) {
        nextId = 1;
    }
    const int id = nextId++;
    pending.push_back({id, notification});
    return id;
}

bool NotificationBook::Remove(int id) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->id == id) {
            pending.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace Aeon::Services
