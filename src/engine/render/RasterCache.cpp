/*
 * Stores drawn pictures as checked PNG entries on disk and hands them back as surfaces on a later
 * run. Keep copies a raster into a queue; the worker thread in Work compresses it, writes it and
 * tidies the folder when the byte count passes the cap. Read asks the prefetched surfaces first,
 * then the entry's file, and compares path, size and content hash before returning anything.
 * _mutex guards the write queue and its counters, _prefetchMutex the decoded entries. The
 * first-picture flag and the list of names read have no lock, so Read, Keep and FirstPictureShown
 * belong on one thread.
 */
#include "engine/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace Aeon {
namespace {

// What an entry starts with; the picture's path and then the PNG follow.
struct EntryHeader {
    // Decode compares these eight bytes before it uses any other field, so a change to the
    // header's layout needs a new value here.
    char magic[8] = {'A', 'E', 'R', 'A', 'S', 'T', '0', '2'};
    // Hash and size of the picture file's contents: Read compares both to notice an edited
    // picture.
    uint64_t contentHash = 0;
    uint64_t contentSize = 0;
    uint32_t width = 0, height = 0;
    // Byte counts of the two parts behind the header; together with the header they must add up to
    // the file's exact size.
    uint32_t pathLength = 0, payloadLength = 0;
    // Covers the PNG bytes only, not the header or the path.
    uint64_t payloadHash = 0;
};

constexpr const char* EntryExtension = ".kept";
// The entries the first picture of the last run read, one name a line.
constexpr const char* FirstPictureList = "first-picture.list";
// While a worker waits on this many bytes of rasters, the drawing waits for it: a first start that draws every
// picture holds a bounded amount of copies in memory.
constexpr size_t MaxPendingBytes = 16u << 20;

// An SDL stream that appends to a byte vector: the PNG encoder writes into memory, so that the entry is written in
// one piece with its header.
struct VectorStream {
    // The stream holds a pointer to the vector, not a copy, so the vector must outlive it. Size
    // and position are both the vector's length, because writes only append.
    static SDL_RWops* Open(std::vector<uint8_t>& bytes) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &bytes;
        rw->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(Bytes(s).size()); };
        rw->seek = [](SDL_RWops* s, Sint64, int whence) -> Sint64 {
            // The encoder only asks where it is; it never moves back.
            return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(Bytes(s).size()) : -1;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
            const auto* p = static_cast<const uint8_t*>(data);
            Bytes(s).insert(Bytes(s).end(), p, p + size * count);
            // SDL counts whole objects here, not bytes; the insert above either takes all of them
            // or throws.
            return count;
        };
        // Frees the stream alone; the bytes stay with the caller's vector.
        rw->close = [](SDL_RWops* s) -> int {
            SDL_FreeRW(s);
            return 0;
        };
        return rw;
    }
    static std::vector<uint8_t>& Bytes(SDL_RWops* s) {
        return *static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1);
    }
};

// Opens at the end, so that the first position read is the file's size. An empty file counts as
// read and leaves `out` empty, which Decode then refuses as too short.
bool ReadWhole(const std::filesystem::path& file, std::vector<uint8_t>& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

} // namespace

// The seed lets calls be chained: passing one result as the next seed gives the hash of both
// pieces laid end to end. Empty data returns the seed unchanged.
uint64_t RasterCache::Hash(const void* data, size_t size, uint64_t seed) {
    // FNV-1a: enough to tell versions of a picture and damaged bytes apart; nobody forges the cache.
    uint64_t hash = seed;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        // Unsigned overflow wraps modulo 2^64, which the algorithm relies on.
        hash *= 1099511628211ull;
    }
    return hash;
}

RasterCache::RasterCache(std::filesystem::path folder, uint64_t capBytes) : _folder(std::move(folder)), _cap(capBytes) {
    // The PNG codec starts here, on the thread that owns SDL, before the worker can ask for it.
    IMG_Init(IMG_INIT_PNG);
    // Runs before the worker exists, so nothing can be writing a ".part" file while leftovers are
    // removed.
    Tidy(true);
    _worker = std::thread([this] { Work(); });
}

// Prefetch threads are joined first, then the worker. Work leaves only once its queue is empty, so
// rasters already handed to Keep are still written and destruction can take as long as that does.
RasterCache::~RasterCache() {
    StopPrefetch();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
    for (Job& job : _jobs)
        SDL_FreeSurface(job.pixels);
}

std::filesystem::path RasterCache::EntryFile(const std::string& source, int w, int h) const {
    // One entry per picture and size: a new version of the picture replaces the old one under the same name.
    uint64_t hash = Hash(source.data(), source.size());
    // Width and height are chained in a fixed order, so 64 x 32 and 32 x 64 feed different bytes
    // to the hash.
    hash = Hash(&w, sizeof w, hash);
    hash = Hash(&h, sizeof h, hash);
    // Needs 22 bytes: 16 hex digits, the five characters of the extension and the terminator.
    // PrefetchFirstPicture checks names against this same shape.
    char name[40];
    std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(hash), EntryExtension);
    return _folder / name;
}

// Errors are swallowed on purpose of the call: a file already gone is no failure.
void RasterCache::Drop(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// The checks build on each other: header size, magic, lengths, hash, then the decoder. `source`,
// `contentHash` and `contentSize` may be filled even when the result is null, so callers look at
// the surface first. The caller owns the surface.
SDL_Surface* RasterCache::Decode(const std::vector<uint8_t>& bytes, std::string& source, uint64_t& contentHash,
                                 uint64_t& contentSize, std::string& why) {
    EntryHeader header;
    if (bytes.size() < sizeof header) {
        why = "shorter than its header";
        return nullptr;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, EntryHeader{}.magic, sizeof header.magic) != 0) {
        why = "not a kept raster";
        return nullptr;
    }
    // Must come before the path and payload are located, since both use these lengths. The sum is
    // made in 64 bits so that two large 32-bit lengths cannot wrap. With a 48-byte header, a
    // 30-byte path and a 1000-byte PNG, only a file of 1078 bytes passes.
    if (sizeof header + uint64_t(header.pathLength) + header.payloadLength != bytes.size()) {
        why = "cut short or overlong";
        return nullptr;
    }
    source.assign(reinterpret_cast<const char*>(bytes.data()) + sizeof header, header.pathLength);
    contentHash = header.contentHash;
    contentSize = header.contentSize;
    const uint8_t* payload = bytes.data() + sizeof header + header.pathLength;
    if (Hash(payload, header.payloadLength) != header.payloadHash) {
        why = "its pixels do not match their sum";
        return nullptr;
    }
    // The stream reads straight from `bytes` without copying. The PNG loader does not close it, so
    // it is closed here whether or not decoding worked.
    SDL_RWops* rw = SDL_RWFromConstMem(payload, static_cast<int>(header.payloadLength));
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        why = std::string("the image does not decode: ") + IMG_GetError();
        return nullptr;
    }
    if (s->w != static_cast<int>(header.width) || s->h != static_cast<int>(header.height)) {
        SDL_FreeSurface(s);
        why = "the image has another size than its header";
        return nullptr;
    }
    return s;
}

SDL_Surface* RasterCache::Read(const std::filesystem::path& picture, std::string_view content, int w, int h) {
    std::error_code ec;
    // Made absolute and normalized, so that "a/../b.svg" and "b.svg" lead to the same entry.
    const std::string source = std::filesystem::absolute(picture, ec).lexically_normal().string();
    if (ec) return nullptr;
    const std::filesystem::path file = EntryFile(source, w, h);
    const std::string name = file.filename().string();
    SDL_Surface* s = TakePrefetched(name, source, content, w, h);
    if (!s) {
        std::vector<uint8_t> bytes;
        // No readable file is the ordinary miss: no warning, the caller draws the picture.
        if (!ReadWhole(file, bytes)) return nullptr;
        std::string kept, why;
        uint64_t contentHash = 0, contentSize = 0;
        s = Decode(bytes, kept, contentHash, contentSize, why);
        // File names are only hashes, so the full path kept inside the entry settles whether it
        // belongs to this picture.
        if (s && (kept != source || s->w != w || s->h != h)) {
            SDL_FreeSurface(s);
            s = nullptr;
            why = "made for another picture";
        }
        if (!s) {
            Log::Warning("The kept raster " + name + " of " + picture.filename().string() + " is damaged (" + why +
                         "); the picture is drawn again");
            Drop(file);
            return nullptr;
        }
        if (contentHash != Hash(content.data(), content.size()) || contentSize != content.size()) {
            // The picture was edited since: its old raster goes, the new one replaces it.
            SDL_FreeSurface(s);
            Drop(file);
            return nullptr;
        }
    }
    // Read now: the cap removes the entries read least recently first.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    // Noted for prefetched and file reads alike, so an entry served from memory stays on the list
    // for the next run.
    if (!_firstPictureShown) _readThisRun.push_back(name);
    return s;
}

// Takes the entry out of the map, so each decoded surface is handed over once and then belongs to
// the caller. Null means either not listed or not matching; Read then goes to the file.
SDL_Surface* RasterCache::TakePrefetched(const std::string& name, const std::string& source, std::string_view content,
                                         int w, int h) {
    std::unique_lock<std::mutex> lock(_prefetchMutex);
    auto it = _prefetched.find(name);
    if (it == _prefetched.end()) return nullptr;
    // Waits for a decode under way rather than reading the same file twice. The wait releases the
    // mutex, which the decoding thread needs to store its result.
    _prefetchDone.wait(lock, [&] { return it->second.done; });
    Prefetched p = std::move(it->second);
    _prefetched.erase(it);
    // Hashing the content needs no shared state, so the other decoding threads are not held up by
    // it.
    lock.unlock();
    // Anything short of a perfect match is left to the file's own reading, which says what is wrong with it.
    if (p.surface && p.source == source && p.surface->w == w && p.surface->h == h &&
        p.contentHash == Hash(content.data(), content.size()) && p.contentSize == content.size())
        return p.surface;
    if (p.surface) SDL_FreeSurface(p.surface);
    return nullptr;
}

// A missing list reads as empty and starts no threads. The lock is held until the threads are
// created, so none of them sees a half-built order.
void RasterCache::PrefetchFirstPicture() {
    std::ifstream in(_folder / FirstPictureList);
    std::string name;
    std::lock_guard<std::mutex> lock(_prefetchMutex);
    if (!_prefetchers.empty()) return;
    while (std::getline(in, name)) {
        // Only names this cache gives its entries: the list cannot point outside the folder.
        const bool ours = name.size() == 16 + std::strlen(EntryExtension) &&
                          name.find_first_not_of("0123456789abcdef") == 16 && name.substr(16) == EntryExtension;
        // A name can be listed twice, for example when a picture was read several times; the
        // second would queue the same decode again.
        if (!ours || _prefetched.count(name)) continue;
        // Entered as not done before any thread runs, so that an early Read finds the name and
        // waits instead of missing.
        _prefetched.emplace(name, Prefetched{});
        _prefetchOrder.push_back(name);
    }
    if (_prefetchOrder.empty()) return;
    // Half the hardware threads, from one to three: 8 gives 3, 4 gives 2, and 1 or an unknown
    // count of 0 gives 1.
    const unsigned threads = std::max(1u, std::min(3u, std::thread::hardware_concurrency() / 2));
    for (unsigned i = 0; i < threads; ++i) {
        _prefetchers.emplace_back([this] {
            for (;;) {
                std::string next;
                {
                    std::lock_guard<std::mutex> guard(_prefetchMutex);
                    // The shared index hands each name to one thread; StopPrefetch moves it to the
                    // end to send the threads home.
                    if (_prefetchNext >= _prefetchOrder.size()) return;
                    next = _prefetchOrder[_prefetchNext++];
                }
                Prefetched p;
                std::vector<uint8_t> bytes;
                std::string why;
                if (ReadWhole(_folder / next, bytes))
                    p.surface = Decode(bytes, p.source, p.contentHash, p.contentSize, why);
                // Set even when the file could not be read or decoded: otherwise a Read waiting
                // for this name would never wake.
                p.done = true;
                std::lock_guard<std::mutex> guard(_prefetchMutex);
                auto it = _prefetched.find(next);
                if (it != _prefetched.end())
                    it->second = std::move(p);
                else if (p.surface)
                    SDL_FreeSurface(p.surface);
                _prefetchDone.notify_all();
            }
        });
    }
}

// Threads finish the entry they hold and take no other. The join happens without the lock, because
// they need it to store that entry; afterwards no thread is left and the map can be cleared
// without it. A second call finds nothing to do.
void RasterCache::StopPrefetch() {
    {
        std::lock_guard<std::mutex> lock(_prefetchMutex);
        _prefetchNext = _prefetchOrder.size();
    }
    for (std::thread& t : _prefetchers)
        t.join();
    _prefetchers.clear();
    for (auto& [name, p] : _prefetched)
        if (p.surface) SDL_FreeSurface(p.surface);
    _prefetched.clear();
}

// Only the first call acts. The list is written beside its final name and renamed, so an
// interrupted write leaves the previous list in place.
void RasterCache::FirstPictureShown() {
    if (_firstPictureShown) return;
    _firstPictureShown = true;
    StopPrefetch();
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    const std::filesystem::path list = _folder / FirstPictureList;
    const std::filesystem::path part = list.string() + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        for (const std::string& name : _readThisRun)
            out << name << "\n";
    }
    std::filesystem::rename(part, list, ec);
    _readThisRun.clear();
    _readThisRun.shrink_to_fit();
}

void RasterCache::Keep(const std::filesystem::path& picture, std::string_view content, const SDL_Surface& surface) {
    std::error_code ec;
    Job job;
    job.source = std::filesystem::absolute(picture, ec).lexically_normal().string();
    if (ec) return;
    // Hashed now, so `content` need not outlive the call.
    job.contentHash = Hash(content.data(), content.size());
    job.contentSize = content.size();
    job.file = EntryFile(job.source, surface.w, surface.h);
    // A converted copy, so the caller may change or free its own surface while the worker is still
    // compressing.
    job.pixels = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (!job.pixels) return;
    // A 512 x 512 raster at 4 bytes a pixel counts 1 MiB, so sixteen of them reach MaxPendingBytes
    // and the next Keep waits.
    job.bytes = static_cast<size_t>(job.pixels->pitch) * static_cast<size_t>(job.pixels->h);
    // A first start draws its first picture afresh: the next start decodes it ahead all the same.
    if (!_firstPictureShown) _readThisRun.push_back(job.file.filename().string());
    std::unique_lock<std::mutex> lock(_mutex);
    // The limit is tested before this job is added, so the total can pass it by one raster, and a
    // single raster larger than the limit is still accepted instead of waiting forever.
    _changed.wait(lock, [this] { return _pendingBytes < MaxPendingBytes || _stopping; });
    _pendingBytes += job.bytes;
    _jobs.push_back(std::move(job));
    lock.unlock();
    // Keep, Flush and Work all wait on this one condition, so waking a single waiter could reach
    // the wrong one.
    _changed.notify_all();
}

void RasterCache::Flush() {
    std::unique_lock<std::mutex> lock(_mutex);
    // An empty queue is not enough: the worker may have taken the last job and still be writing
    // it, which _busy shows.
    _changed.wait(lock, [this] { return (_jobs.empty() && !_busy) || _stopping; });
}

uint64_t RasterCache::KeptBytes() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _keptBytes;
}

void RasterCache::Work() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return !_jobs.empty() || _stopping; });
        if (_jobs.empty()) return; // stopping with nothing left to write
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set under the same lock as the pop, so Flush cannot catch a moment when the job is in
        // neither place.
        _busy = true;
        // Write is slow and locks _mutex itself, so holding the lock here would deadlock.
        lock.unlock();
        Write(job);
        SDL_FreeSurface(job.pixels);
        lock.lock();
        // Given back only after the pixels are freed, so the limit in Keep also covers the raster
        // being written.
        _pendingBytes -= job.bytes;
        _busy = false;
        _changed.notify_all();
    }
}

void RasterCache::Write(const Job& job) {
    std::vector<uint8_t> png;
    // A starting guess only; the vector grows if the PNG turns out larger.
    png.reserve(job.bytes / 8);
    SDL_RWops* rw = VectorStream::Open(png);
    // The last argument makes the encoder close the stream, so only the vector remains to be
    // looked after.
    if (!rw || IMG_SavePNG_RW(job.pixels, rw, 1) != 0 || png.empty()) {
        Log::Warning("Cannot keep the raster of " + std::filesystem::path(job.source).filename().string() + ": " +
                     IMG_GetError());
        return;
    }
    EntryHeader header;
    header.contentHash = job.contentHash;
    header.contentSize = job.contentSize;
    header.width = static_cast<uint32_t>(job.pixels->w);
    header.height = static_cast<uint32_t>(job.pixels->h);
    header.pathLength = static_cast<uint32_t>(job.source.size());
    header.payloadLength = static_cast<uint32_t>(png.size());
    header.payloadHash = Hash(png.data(), png.size());
    std::error_code ec;
    // Made on each write, since the folder may not exist yet; a failure shows up when the file is
    // opened below.
    std::filesystem::create_directories(_folder, ec);
    // Written aside and renamed into place: a run stopped halfway leaves no half entry to be read back.
    const std::filesystem::path part = job.file.string() + ".part";
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(job.source.data(), static_cast<std::streamsize>(job.source.size()));
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Pushes buffered bytes out before the state is tested, so a full disk is noticed while
        // the entry still has its temporary name.
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (ok) std::filesystem::rename(part, job.file, ec);
    if (!ok || ec) {
        Drop(part);
        Log::Warning("Cannot keep the raster of " + std::filesystem::path(job.source).filename().string() + " in " +
                     _folder.string() + (ec ? ": " + ec.message() : std::string()));
        return;
    }
    uint64_t kept = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A running count between tidies; Tidy sets it anew from the file sizes it finds.
        _keptBytes += sizeof header + header.pathLength + header.payloadLength;
        kept = _keptBytes;
    }
    // Called after the lock is released, because Tidy takes _mutex itself.
    if (kept > _cap) Tidy(false);
}

void RasterCache::Tidy(bool atStart) {
    struct Entry {
        std::filesystem::path file;
        uint64_t size;
        std::filesystem::file_time_type used;
    };
    std::vector<Entry> entries;
    uint64_t total = 0, leftovers = 0;
    std::error_code ec;
    // A folder that does not exist sets `ec` at once, so the loop is skipped and the count becomes
    // 0.
    for (auto it = std::filesystem::directory_iterator(_folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        // Kept apart from `ec`, so that one unreadable file is passed over without ending the
        // walk.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::filesystem::path& file = it->path();
        const uint64_t size = it->file_size(fileEc);
        if (fileEc) continue;
        // The list has another extension than the entries and would be removed as a leftover
        // below.
        if (file.filename() == FirstPictureList) continue;
        if (file.extension() != EntryExtension) {
            // Half-written entries of a run that stopped, and the uncompressed rasters of older versions; at a
            // tidy during a run the worker writing is this thread, so no ".part" is under way.
            if (atStart || file.extension() != ".part") {
                leftovers += size;
                Drop(file);
            }
            continue;
        }
        entries.push_back({file, size, it->last_write_time(fileEc)});
        total += size;
    }
    uint64_t removed = 0;
    size_t removedCount = 0;
    if (total > _cap) {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
        // Down to three quarters, so that a full cache is not tidied again by every next write.
        for (const Entry& e : entries) {
            // With the default cap of 48 MiB the target is 36 MiB: a folder of 50 MiB loses its
            // oldest entries until at most 36 MiB remain.
            if (total - removed <= _cap / 4 * 3) break;
            Drop(e.file);
            removed += e.size;
            ++removedCount;
        }
    }
    if (leftovers > 0)
        Log::Info("Raster cache: " + std::to_string((leftovers + 1023) / 1024) + " KiB of leftovers removed from " +
                  _folder.string());
    if (removedCount > 0)
        Log::Info("Raster cache: the " + std::to_string(removedCount) + " rasters read least recently removed (" +
                  std::to_string((removed + 1023) / 1024) + " KiB), " + std::to_string((total - removed) / 1024) +
                  " KiB kept");
    // Locked only for the result, so Keep and KeptBytes are not blocked during the walk over the
    // folder.
    std::lock_guard<std::mutex> lock(_mutex);
    _keptBytes = total - removed;
}

} // namespace Aeon
