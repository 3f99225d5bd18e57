#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"

namespace Aeon::Audio {

// Clips kept between runs in one folder, a file a clip ("<name>.clip"), so that a start reads the samples back
// instead of making them again. Each file carries the key of what made it (the maker's hash of its recipe and
// version) and the sample format: a file of another key or format is stale, one that does not read back whole is
// damaged. Either way the caller hears of it in the log, makes the clip again and writes it over the old file.
// A file is written aside and renamed into place, so a run stopped halfway leaves no half clip to be read back.
// Safe from any thread, as long as one clip is written by one thread at a time.
class ClipCache {
public:
    enum class Outcome { Hit, Missing, Stale, Damaged };

    // An empty folder keeps nothing: every read misses and writes do nothing.
    explicit ClipCache(std::filesystem::path folder, LogSink log = {});

    const std::filesystem::path& Folder() const { return _folder; }
    // Whether a clip of this name can be kept: letters, digits, '-' and '_' only, so a name never leaves the folder.
    static bool IsKeepableName(std::string_view name);
    std::filesystem::path FileOf(std::string_view name) const;

    // The kept clip of `name` made under `key`, or null with the outcome: missing (no file), stale (another key or
    // sample format; said at information level) or damaged (said as a warning). A stale or damaged file stays
    // until it is written over.
    std::shared_ptr<const AudioClip> Read(std::string_view name, std::uint64_t key, Outcome* outcome = nullptr) const;
    // Keeps the clip under `key`; false (with a warning) when it cannot be written.
    bool Write(const AudioClip& clip, std::uint64_t key) const;
    // Removes leftovers of interrupted writes and the files of clips that are not among `names` any more.
    void Tidy(const std::vector<std::string>& names) const;

    // A hash of the samples as they are stored, to tell damaged files apart.
    static std::uint64_t HashSamples(const std::int16_t* samples, std::size_t count);

private:
    std::filesystem::path _folder;
    LogSink _log;
};

} // namespace Aeon::Audio
