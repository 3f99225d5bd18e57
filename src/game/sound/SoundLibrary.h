#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"

namespace Tessel::Aeonfold {

// The game's clips by the paths the sound settings use ("Sounds/BackgroundMusic.ogg" names the clip
// "BackgroundMusic" of the synthesized bank).
//
// For a backend that plays them, the clips come from a worker thread: read back from the data folder's sound cache
// when they were kept there by a build that makes them the same way, else synthesized once the first picture is up
// and kept for the next start. Nothing here ever waits for them: a clip that is not ready yet is simply not there,
// and the game asks again later. A backend that plays nothing (headless runs, tests) gets the loops as silent clips
// of the same length at once: making the music is most of the start-up's time and memory.
class SoundLibrary {
public:
    // Makes one clip of the bank by name; what tests put in place of the synthesizer.
    using Maker = std::function<std::shared_ptr<const Aeon::Audio::AudioClip>(std::string_view name)>;

    // The sound engine's lines (the worker's, the kept clips', the mixer's), into the game's log.
    static Aeon::Audio::LogSink EngineLog();

    // Starts the worker for a backend that plays: it reads what `cacheFolder` keeps (empty: nothing is kept) and
    // makes the rest once making is allowed. `maker` stands in for the sound bank when given.
    static void PrepareInBackground(const std::filesystem::path& cacheFolder, Maker maker = {},
                                    bool makingAllowed = false);
    // The first picture is up: clips that were not kept are made from now on.
    static void AllowMaking();
    // Ends the worker (the making under way stops at its next piece) and forgets the clips it gave; the next
    // PrepareInBackground, or the next Find, starts afresh.
    static void Shutdown();

    // The clip, or null when no clip of that name exists or when it is not ready yet (see IsComing). Never waits.
    static std::shared_ptr<const Aeon::Audio::AudioClip> Find(std::string_view clipPath);
    // Whether the clip exists but is still being read or made; asking moves it to the front of the queue.
    static bool IsComing(std::string_view clipPath);
    // Waits for the worker to finish every clip (tools and tests); true when it did within the time.
    static bool WaitUntilReady(double seconds);

    // The bank name a clip path refers to: the file name without folder and extension.
    static std::string NameOf(std::string_view clipPath);
    // What a kept clip must carry to be read back: a hash of everything that shapes its samples (the code that
    // synthesizes them and the compiler that built it, the bank's seed and entry, the sample format).
    static std::uint64_t RecipeKey(std::string_view name);
};

} // namespace Tessel::Aeonfold
