#pragma once

#include "engine/services/NotificationBook.h"
#include "engine/services/NotificationService.h"

#include <cstddef>
#include <vector>

namespace Aeon::Services {

// Notifications kept in memory, answering as the desktop service does, plus a record of every call so that a test
// can see what the game asked for (a cancel of id 0 included).
class RecordingNotificationService final : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override {
        ++_channelRegistrations;
        if (!channel.id.empty()) {
            _book.RegisterChannel(channel);
        }
    }
    int Send(const LocalNotification& notification) override {
        _sent.push_back(notification);
        return _book.Add(notification);
    }
    void Cancel(int id) override {
        _cancelledIds.push_back(id);
        _book.Remove(id);
    }
    void CancelAll() override {
        ++_cancelAllCount;
        _book.pending.clear();
    }

    std::vector<NotificationChannel> Channels() const override { return _book.channels; }
    std::vector<PendingNotification> Pending() const override { return _book.pending; }

    std::size_t ChannelRegistrations() const { return _channelRegistrations; }
    const std::vector<LocalNotification>& SentNotifications() const { return _sent; }
    const std::vector<int>& CancelledIds() const { return _cancelledIds; }
    std::size_t CancelAllCount() const { return _cancelAllCount; }

private:
    NotificationBook _book;
    std::size_t _channelRegistrations = 0;
    std::vector<LocalNotification> _sent;
    std::vector<int> _cancelledIds;
    std::size_t _cancelAllCount = 0;
};

} // namespace Aeon::Services
