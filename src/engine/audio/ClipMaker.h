#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/ClipCache.h"

namespace Aeon::Audio {

// Clips made on a worker thread of their own, so that the frame never waits for them. Each clip is read back from a
// ClipCache when it is kept there under its recipe's key; the others are made once making is allowed (a window
// allows it when its first picture is up, so that start-up has the processor to itself), one after the other at a
// low priority and in small pieces (see PauseSynthesis), and then kept for the next run. The main thread asks with
// TryGet, which never waits: a clip asked for before it is ready is made next.
class ClipMaker {
public:
    struct Recipe {
        std::string name;
        std::uint64_t key = 0;                                  // what the kept file must carry
        std::function<std::shared_ptr<const AudioClip>()> make; // runs on the worker; null result: cannot be made
    };
    enum class State { Unknown, Coming, Ready, Failed };

    // Starts the worker, which reads the kept clips at once, in the recipes' order. An empty folder keeps nothing.
    ClipMaker(std::vector<Recipe> recipes, std::filesystem::path cacheFolder, LogSink log = {},
              bool makingAllowed = false);
    // Stops the making under way at its next piece and waits for the worker.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // From now on clips that were not kept are made.
    void AllowMaking();

    // The clip when it is ready, else null; a clip still coming moves to the front of the queue. Never waits,
    // never allocates.
    std::shared_ptr<const AudioClip> TryGet(std::string_view name);
    State StateOf(std::string_view name) const;
    // Waits until the worker has read or made every clip (ready or failed) and is done, or the time is up; true
    // when it is done.
    bool WaitUntilDone(std::chrono::milliseconds timeout);

    // What the worker did, for the log and for tests.
    int ReadCount() const { return _read.load(); }
    int MadeCount() const { return _made.load(); }

private:
    struct Slot {
        Recipe recipe;
        std::shared_ptr<const AudioClip> clip; // written once by the worker before `state` turns Ready
        std::atomic<State> state{State::Coming};
        std::atomic<bool> wanted{false};
    };

    Slot* Find(std::string_view name) const;
    // The next clip to make: one asked for first, else the first in order; null when none is left.
    Slot* NextToMake() const;
    void Work();
    void ReadAndMake();
    void Finish(Slot& slot, std::shared_ptr<const AudioClip> clip);
    static void Pause(void* context);

    std::vector<std::unique_ptr<Slot>> _slots;
    ClipCache _cache;
    LogSink _log;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _makingAllowed = false;
    bool _workerDone = false;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _read{0};
    std::atomic<int> _made{0};
    std::chrono::steady_clock::time_point _pieceStart;
    std::thread _worker;
};

} // namespace Aeon::Audio
