#pragma once

#include "engine/os/LogSink.h"
#include "engine/services/NotificationBook.h"
#include "engine/services/NotificationService.h"

#include <filesystem>

namespace Aeon::Services {

// The desktop's local notifications. A desktop shows none, but the channels and the pending notifications are
// kept in <data-dir>/notifications.json exactly as a phone would keep them, so they outlive the game and a later
// start can cancel what an earlier one scheduled. Every change rewrites the file through a temporary file and a
// rename, so a crash leaves either the old file or the new one. A damaged file is logged, kept aside as
// notifications.json.damaged for a look later, and replaced by an empty book.
class FileNotificationService final : public NotificationService {
public:
    explicit FileNotificationService(std::filesystem::path dataDir, Os::LogSink log = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;

    std::vector<NotificationChannel> Channels() const override { return _book.channels; }
    std::vector<PendingNotification> Pending() const override { return _book.pending; }

    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    void Load();
    void Save();

    std::filesystem::path _filePath;
    Os::LogSink _log;
    NotificationBook _book;
};

} // namespace Aeon::Services
