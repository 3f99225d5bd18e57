#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace Aeon {

// SVG rasters kept between runs in one folder, so that a start reads its pictures back instead of drawing them
// again. Each entry is one picture at one pixel size, compressed as PNG and stamped with the picture's path and a
// hash of its contents: an edited picture is drawn again and its old entry replaced, and an entry that does not
// read back whole is dropped with a warning, never shown. Entries are compressed and written by a worker thread, so
// the frame that first draws a picture pays no compression. The folder is held under a size cap by removing the
// entries read least recently.
class RasterCache {
public:
    static constexpr uint64_t DefaultCapBytes = 48ull << 20;

    // Tidies the folder at once: leftovers of interrupted writes and of older layouts go, and so do the oldest
    // entries beyond the cap.
    explicit RasterCache(std::filesystem::path folder, uint64_t capBytes = DefaultCapBytes);
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;
    // Finishes the writes under way.
    ~RasterCache();

    const std::filesystem::path& Folder() const { return _folder; }

    // The kept raster of `picture` (whose file holds `content`) at w x h, as a new surface the caller frees; null
    // when there is none, when it was made from another version of the picture (the entry is removed) or when it is
    // damaged (removed, with a warning).
    SDL_Surface* Read(const std::filesystem::path& picture, std::string_view content, int w, int h);
    // Keeps a copy of `surface`, the raster of `picture` at its size, for later runs.
    void Keep(const std::filesystem::path& picture, std::string_view content, const SDL_Surface& surface);
    // Waits until every raster handed to Keep is written.
    void Flush();

    // Starts decoding, on threads of its own, the entries the last run's first picture read, so that they are ready
    // when this run's first picture asks for them (while the scene loads). Read takes them as it would the files.
    void PrefetchFirstPicture();
    // The first picture is up: what it read is noted for the next run's prefetch, and decoded entries nobody asked
    // for are freed.
    void FirstPictureShown();
    // The bytes the folder's entries take, as of the last write or tidy.
    uint64_t KeptBytes();

    static uint64_t Hash(const void* data, size_t size, uint64_t seed = 1469598103934665603ull);

private:
    struct Job {
        std::string source; // the picture's absolute path
        uint64_t contentHash = 0;
        uint64_t contentSize = 0;
        std::filesystem::path file;
        SDL_Surface* pixels = nullptr; // an RGBA copy, owned by the job
        size_t bytes = 0;
    };

    std::filesystem::path EntryFile(const std::string& source, int w, int h) const;
    void Work();
    void Write(const Job& job);
    // Removes leftovers, then the least recently read entries until the rest fit the cap. Worker thread or
    // constructor only: nothing else writes the folder meanwhile.
    void Tidy(bool atStart);
    void Drop(const std::filesystem::path& file);
    // Decodes an entry read whole: null with `why` when it is damaged. Checks nothing of the picture itself.
    static SDL_Surface* Decode(const std::vector<uint8_t>& bytes, std::string& source, uint64_t& contentHash,
                               uint64_t& contentSize, std::string& why);
    SDL_Surface* TakePrefetched(const std::string& name, const std::string& source, std::string_view content, int w,
                                int h);
    void StopPrefetch();

    struct Prefetched {
        bool done = false;
        SDL_Surface* surface = nullptr;
        std::string source;
        uint64_t contentHash = 0, contentSize = 0;
    };

    std::filesystem::path _folder;
    uint64_t _cap;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _jobs;
    size_t _pendingBytes = 0;
    bool _busy = false;
    bool _stopping = false;
    uint64_t _keptBytes = 0;
    std::thread _worker;

    std::mutex _prefetchMutex;
    std::condition_variable _prefetchDone;
    std::unordered_map<std::string, Prefetched> _prefetched; // by entry file name
    std::vector<std::string> _prefetchOrder;
    size_t _prefetchNext = 0;
    std::vector<std::thread> _prefetchers;
    std::vector<std::string> _readThisRun; // entry names read or kept, until the first picture
    bool _firstPictureShown = false;
};

} // namespace Aeon
