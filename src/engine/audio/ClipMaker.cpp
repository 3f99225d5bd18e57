#include "engine/audio/ClipMaker.h"

#include <algorithm>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/Synth.h"

namespace Aeon::Audio {

namespace {

// Thrown from a pause to end a making that nobody will wait for any more (the program is closing).
struct MakingStopped {};

// Work done between two looks at the rest of the system: a frame's worth of it would be too much.
constexpr auto PieceTime = std::chrono::milliseconds(2);

// A nice value well below the frame's: where the two share a processor, the frame gets nearly all of it.
constexpr int WorkerNice = 10;

} // namespace

ClipMaker::ClipMaker(std::vector<Recipe> recipes, std::filesystem::path cacheFolder, LogSink log, bool makingAllowed)
    : _cache(std::move(cacheFolder), log), _log(std::move(log)), _makingAllowed(makingAllowed) {
    _slots.reserve(recipes.size());
    for (Recipe& recipe : recipes) {
        auto slot = std::make_unique<Slot>();
        slot->recipe = std::move(recipe);
        _slots.push_back(std::move(slot));
    }
    _worker = std::thread([this] { Work(); });
}

ClipMaker::~ClipMaker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
}

void ClipMaker::AllowMaking() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_makingAllowed) return;
        _makingAllowed = true;
    }
    _changed.notify_all();
}

ClipMaker::Slot* ClipMaker::Find(std::string_view name) const {
    for (const auto& slot : _slots)
        if (slot->recipe.name == name) return slot.get();
    return nullptr;
}

std::shared_ptr<const AudioClip> ClipMaker::TryGet(std::string_view name) {
    Slot* slot = Find(name);
    if (!slot) return nullptr;
    if (slot->state.load(std::memory_order_acquire) == State::Ready) return slot->clip;
    slot->wanted.store(true, std::memory_order_relaxed);
    return nullptr;
}

ClipMaker::State ClipMaker::StateOf(std::string_view name) const {
    const Slot* slot = Find(name);
    return slot ? slot->state.load(std::memory_order_acquire) : State::Unknown;
}

bool ClipMaker::WaitUntilDone(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] { return _workerDone; });
}

ClipMaker::Slot* ClipMaker::NextToMake() const {
    Slot* first = nullptr;
    for (const auto& slot : _slots) {
        if (slot->state.load(std::memory_order_acquire) != State::Coming) continue;
        if (slot->wanted.load(std::memory_order_relaxed)) return slot.get();
        if (!first) first = slot.get();
    }
    return first;
}

void ClipMaker::Finish(Slot& slot, std::shared_ptr<const AudioClip> clip) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        slot.clip = std::move(clip);
        slot.state.store(slot.clip ? State::Ready : State::Failed, std::memory_order_release);
    }
    _changed.notify_all();
}

void ClipMaker::Pause(void* context) {
    auto* self = static_cast<ClipMaker*>(context);
    if (self->_stopping.load(std::memory_order_relaxed)) throw MakingStopped{};
    const auto now = std::chrono::steady_clock::now();
    if (now - self->_pieceStart < PieceTime) return;
    // A piece is done: whoever waits for this processor runs first.
    std::this_thread::yield();
    self->_pieceStart = std::chrono::steady_clock::now();
}

void ClipMaker::Work() {
    ReadAndMake();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _workerDone = true;
    }
    _changed.notify_all();
}

void ClipMaker::ReadAndMake() {
    // On Linux a thread's nice value is its own: this lowers the worker alone, never the frame's thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WorkerNice);
    const auto start = std::chrono::steady_clock::now();

    std::vector<std::string> names;
    for (const auto& slot : _slots)
        names.push_back(slot->recipe.name);
    _cache.Tidy(names);

    // What was kept is read first, asked-for clips before the others: reading is quick, and it needs no permission.
    std::vector<Slot*> missing;
    for (;;) {
        Slot* slot = nullptr;
        for (const auto& s : _slots) {
            const bool seen = std::find(missing.begin(), missing.end(), s.get()) != missing.end();
            if (seen || s->state.load(std::memory_order_acquire) != State::Coming) continue;
            if (!slot || (s->wanted.load(std::memory_order_relaxed) && !slot->wanted.load(std::memory_order_relaxed)))
                slot = s.get();
        }
        if (!slot || _stopping) break;
        auto clip = _cache.Read(slot->recipe.name, slot->recipe.key);
        if (clip) {
            ++_read;
            Finish(*slot, std::move(clip));
        } else {
            missing.push_back(slot);
        }
    }
    if (missing.empty() || _stopping) {
        if (!_stopping && _read > 0)
            Emit(_log, LogLevel::Info,
                 "Sounds read from " + _cache.Folder().string() + ": " + std::to_string(_read.load()) + " in " +
                     std::to_string(
                         std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                             .count()) +
                     " ms");
        return;
    }

    {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [this] { return _makingAllowed || _stopping.load(); });
    }
    const auto makingStart = std::chrono::steady_clock::now();
    SetSynthesisPause(&ClipMaker::Pause, this);
    bool keeping = true;
    while (!_stopping) {
        Slot* slot = NextToMake();
        if (!slot) break;
        std::shared_ptr<const AudioClip> clip;
        std::string why = "its recipe made nothing";
        _pieceStart = std::chrono::steady_clock::now();
        try {
            clip = slot->recipe.make ? slot->recipe.make() : nullptr;
        } catch (const MakingStopped&) {
            break;
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!clip) {
            Emit(_log, LogLevel::Error,
                 "The sound " + slot->recipe.name + " cannot be made (" + why + "); it stays silent");
        } else {
            // A folder that takes one clip takes them all; one that refuses is said once, not fifteen times.
            if (keeping && !_cache.Write(*clip, slot->recipe.key)) keeping = false;
            ++_made;
        }
        Finish(*slot, std::move(clip));
    }
    SetSynthesisPause(nullptr, nullptr);
    if (_stopping) return;
    Emit(_log, LogLevel::Info,
         "Sounds ready: " + std::to_string(_read.load()) + " read back, " + std::to_string(_made.load()) + " made in " +
             std::to_string(
                 std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - makingStart)
                     .count()) +
             " ms" + (_cache.Folder().empty() || !keeping ? "" : " and kept in " + _cache.Folder().string()));
#if defined(__GLIBC__)
    // Making the music took tens of megabytes of scratch buffers; they go back to the system, not to the next
    // allocation that may never come.
    malloc_trim(0);
#endif
}

} // namespace Aeon::Audio
