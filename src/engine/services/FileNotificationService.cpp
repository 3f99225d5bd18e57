/*
 * Keeps notification channels and pending notifications in memory as a book, with one JSON file as
 * its lasting copy. The constructor loads the file through ParseBook, which throws DamagedFile at
 * the first shape error, and Load turns that into a log line and an empty book. Later changes edit
 * the book first and then write the whole of it through SerializeBook and WriteFileAtomically.
 * When a write fails the change still stands in memory, so the next successful save carries it.
 */
#include "engine/services/FileNotificationService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Aeon::Services {
namespace {

using Json = nlohmann::json;

constexpr int FileVersion = 1;

// A shape error in the file, with what was wrong and where.
struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Finds a member and checks its type, or throws with the place named by where. Integers need their
// own test because the parser stores 5 as unsigned and -5 as signed, and comparing with
// number_integer alone would refuse the 5; 5.0 is a float and is refused. The result refers into
// object, which must outlive it.
const Json& Member(const Json& object, const char* key, Json::value_t type, const std::string& where) {
    const auto found = object.find(key);
    const bool numberWanted = type == Json::value_t::number_integer;
    if (found == object.end() || (numberWanted ? !found->is_number_integer() : found->type() != type)) {
        throw DamagedFile(where + " has no valid \"" + key + "\"");
    }
    return *found;
}

std::string Text(const Json& object, const char* key, const std::string& where) {
    return Member(object, key, Json::value_t::string, where).get<std::string>();
}

// Only a missing key gives the empty text. A key that is present with another type, null included,
// still counts as damage.
std::string OptionalText(const Json& object, const char* key, const std::string& where) {
    return object.contains(key) ? Text(object, key, where) : std::string();
}

int64_t Integer(const Json& object, const char* key, const std::string& where) {
    return Member(object, key, Json::value_t::number_integer, where).get<int64_t>();
}

// Builds a separate book and returns it only when the whole text has passed, so a throw halfway
// leaves the caller's book untouched. Entry numbers in the messages count from 0.
NotificationBook ParseBook(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // parse_error derives from Json::exception, so it has to be caught first for the byte
        // position to reach the message.
        throw DamagedFile("it is not valid JSON near byte " + std::to_string(error.byte));
    } catch (const Json::exception& error) {
        throw DamagedFile(std::string("it is not valid JSON: ") + error.what());
    }
    if (!root.is_object()) {
        throw DamagedFile("it does not hold an object");
    }

    NotificationBook book;
    const int64_t nextId = Integer(root, "nextId", "the file");
    // Checked while still 64 bits wide: 2147483648 would no longer fit the int it is cast to
    // below.
    if (nextId < 1 || nextId > INT32_MAX) {
        throw DamagedFile("\"nextId\" is out of range");
    }
    book.nextId = static_cast<int>(nextId);

    const Json& channels = Member(root, "channels", Json::value_t::array, "the file");
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const std::string where = "channel " + std::to_string(i);
        const Json& entry = channels[i];
        if (!entry.is_object()) {
            throw DamagedFile(where + " is not an object");
        }
        NotificationChannel channel;
        channel.id = Text(entry, "id", where);
        channel.name = Text(entry, "name", where);
        channel.description = OptionalText(entry, "description", where);
        const int64_t importance = Integer(entry, "importance", where);
        // The range is tested before the cast, so the enum is never given a number outside 0..4
        // from the file.
        if (channel.id.empty() || importance < 0 || importance > 4) {
            throw DamagedFile(where + " has an empty id or an importance outside 0..4");
        }
        channel.importance = static_cast<NotificationImportance>(importance);
        book.RegisterChannel(channel);
    }

    const Json& pending = Member(root, "pending", Json::value_t::array, "the file");
    int highestId = 0;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const std::string where = "pending notification " + std::to_string(i);
        const Json& entry = pending[i];
        if (!entry.is_object()) {
            throw DamagedFile(where + " is not an object");
        }
        const int64_t id = Integer(entry, "id", where);
        if (id < 1 || id > INT32_MAX) {
            throw DamagedFile(where + " has an id out of range");
        }
        // Ids must be unique because Cancel names a notification by its id alone. Entries accepted
        // so far are already in book.pending, so each new one is compared with those before it.
        for (const PendingNotification& earlier : book.pending) {
            if (earlier.id == id) {
                throw DamagedFile(where + " repeats an id");
            }
        }
        PendingNotification notification;
        notification.id = static_cast<int>(id);
        notification.notification.title = Text(entry, "title", where);
        notification.notification.text = OptionalText(entry, "text", where);
        notification.notification.fireTimeUnixSeconds = Integer(entry, "fireTime", where);
        notification.notification.channelId = Text(entry, "channel", where);
        notification.notification.largeIcon = OptionalText(entry, "largeIcon", where);
        book.pending.push_back(std::move(notification));
        highestId = std::max(highestId, static_cast<int>(id));
    }
    // Never hand out an id that is still pending, whatever the counter says.
    if (book.nextId <= highestId) {
        // With nextId 3 and pending ids 4 and 7, highestId is 7 and the counter moves to 8. With
        // nothing pending highestId stays 0 and the counter is kept as read.
        book.nextId = highestId + 1;
    }
    return book;
}

// The keys written here are the ones ParseBook looks up, so both must change together. The ordered
// JSON type keeps them in the order of insertion.
std::string SerializeBook(const NotificationBook& book) {
    nlohmann::ordered_json root;
    root["version"] = FileVersion;
    root["nextId"] = book.nextId;
    root["channels"] = nlohmann::ordered_json::array();
    for (const NotificationChannel& channel : book.channels) {
        nlohmann::ordered_json entry;
        entry["id"] = channel.id;
        entry["name"] = channel.name;
        entry["description"] = channel.description;
        entry["importance"] = static_cast<int>(channel.importance);
        root["channels"].push_back(std::move(entry));
    }
    root["pending"] = nlohmann::ordered_json::array();
    for (const PendingNotification& pending : book.pending) {
        nlohmann::ordered_json entry;
        entry["id"] = pending.id;
        entry["title"] = pending.notification.title;
        entry["text"] = pending.notification.text;
        entry["fireTime"] = pending.notification.fireTimeUnixSeconds;
        entry["channel"] = pending.notification.channelId;
        entry["largeIcon"] = pending.notification.largeIcon;
        root["pending"].push_back(std::move(entry));
    }
    // The replace handler puts a replacement character where text is not valid UTF-8; the default
    // handler would throw out of Save.
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Writes text to path through path.tmp, flushed to the disk before the rename puts it in place.
std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        return "cannot create " + path.parent_path().string() + ": " + code.message();
    }
    // The temporary file sits beside the target, which keeps the rename within one directory.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // O_TRUNC discards whatever an interrupted earlier write left in the temporary file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot write " + temporary.string() + ": " + std::strerror(errno);
    }
    std::size_t written = 0;
    std::string error;
    // A single write may take only part of the text: of 10 bytes it may accept 6, and the next
    // round then offers the remaining 4 from offset 6.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = "cannot write " + temporary.string() + ": " + (n < 0 ? std::strerror(errno) : "disk full");
            // Leaves the loop instead of returning, so that the descriptor is still closed and the
            // temporary file removed below.
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Skipped after a failed write, which keeps the first error as the one reported.
    if (error.empty() && ::fsync(fd) != 0) {
        error = "cannot flush " + temporary.string() + ": " + std::strerror(errno);
    }
    ::close(fd);
    if (error.empty()) {
        std::filesystem::rename(temporary, path, code);
        if (code) {
            error = "cannot replace " + path.string() + ": " + code.message();
        }
    }
    if (!error.empty()) {
        // The error is already held as text, so reusing code here loses nothing, and a failed
        // removal is ignored.
        std::filesystem::remove(temporary, code);
    }
    return error;
}

} // namespace

// Load uses both the path and the log, so it runs in the body, after the members are set up.
FileNotificationService::FileNotificationService(std::filesystem::path dataDir, Os::LogSink log)
    : _filePath(std::move(dataDir) / "notifications.json"), _log(std::move(log)) {
    Load();
}

void FileNotificationService::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Os::Emit(_log, Os::LogLevel::Warning, "A notification channel needs an id; not registered");
        return;
    }
    _book.RegisterChannel(channel);
    Save();
}

int FileNotificationService::Send(const LocalNotification& notification) {
    const int id = _book.Add(notification);
    // An id of 0 means the book did not take the notification, so there is nothing to save.
    if (id == 0) {
        Os::Emit(_log, Os::LogLevel::Warning,
                 "Notification channel \"" + notification.channelId + "\" is not registered; notification dropped");
        return 0;
    }
    // Saves the advanced id counter along with the notification. The id is returned even if the
    // write fails, since the notification is in the book.
    Save();
    return id;
}

void FileNotificationService::Cancel(int id) {
    // An id that is not in the book causes no write.
    if (_book.Remove(id)) {
        Save();
    }
}

void FileNotificationService::CancelAll() {
    if (!_book.pending.empty()) {
        // Channels and the id counter stay, so ids of cancelled notifications are not handed out
        // again.
        _book.pending.clear();
        Save();
    }
}

void FileNotificationService::Load() {
    std::error_code code;
    // A missing file is what a first start finds: the book stays empty and no file is made until
    // something changes.
    if (!std::filesystem::exists(_filePath, code)) {
        return;
    }
    std::ifstream file(_filePath, std::ios::binary);
    std::stringstream text;
    if (file.is_open()) {
        text << file.rdbuf();
    }
    if (!file.is_open() || file.bad()) {
        Os::Emit(_log, Os::LogLevel::Error,
                 "Cannot read " + _filePath.string() + "; starting without pending notifications");
        return;
    }
    try {
        // An empty file ends up in the handler below too, as empty text is not valid JSON.
        _book = ParseBook(text.str());
        return;
    } catch (const DamagedFile& damage) {
        std::filesystem::path aside = _filePath;
        aside += ".damaged";
        // Uses the error code form so that a failed rename ends up in the log message rather than
        // as an exception from the constructor.
        std::filesystem::rename(_filePath, aside, code);
        const std::string keptAs =
            code ? "could not be kept aside (" + code.message() + ")" : "kept as " + aside.string();
        Os::Emit(_log, Os::LogLevel::Error,
                 "Notifications file " + _filePath.string() + " is damaged: " + damage.what() + "; " + keptAs +
                     "; starting afresh");
    }
    // The fresh book is saved at once, so the next start finds a readable file if this write
    // succeeds.
    _book = NotificationBook{};
    Save();
}

void FileNotificationService::Save() {
    const std::string error = WriteFileAtomically(_filePath, SerializeBook(_book));
    if (!error.empty()) {
        Os::Emit(_log, Os::LogLevel::Error, "Cannot save notifications: " + error);
    }
}

} // namespace Aeon::Services
