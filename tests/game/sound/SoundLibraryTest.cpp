/*
 * Checks how the game gets its sounds at start-up: a background worker reads each clip from a
 * cache folder, makes those that are absent or unusable, and keeps them for the next start. Making
 * can be held back until it is allowed, while reading cannot, and a clip asked for early moves to
 * the front. The library is shared by the whole program, so each test shuts it down before and
 * after. Most tests pass in a quick maker that records its calls, which tells read clips from made
 * ones.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundLibrary.h"
#include "tests/support/engine/EngineTestRuntime.h"
#include "tests/support/engine/TempDirectory.h"

using Aeon::Audio::AudioClip;
using Aeon::Audio::ClipCache;
using Tessel::Aeonfold::SoundBank;
using Tessel::Aeonfold::SoundLibrary;

namespace {

constexpr double Patience = 30.0; // seconds a worker may take before a test gives up on it

// A quick stand-in for the synthesizer that writes down what it was asked to make: loops in stereo, effects in
// mono, each clip's samples its own.
class CountingMaker {
public:
    std::shared_ptr<const AudioClip> Make(std::string_view name) {
        {
            // The library calls this from its worker while the test may be reading the list. The
            // lock covers just the note of the name, not the making of the samples.
            std::lock_guard<std::mutex> lock(_mutex);
            _made.emplace_back(name);
        }
        // The entry decides between stereo and mono, and a name without an entry falls back to
        // mono.
        const auto* entry = SoundBank::FindEntry(name);
        const int channels = entry && entry->loops ? 2 : 1;
        std::vector<std::int16_t> samples(static_cast<size_t>(channels) * 2205);
        // Fills the clip with a repeatable pattern between -10000 and 9999, shifted by the length
        // of the name. BackgroundMusic has 15 letters, so its first value is 15 * 977 = 14655,
        // less 10000, which is 4655. Being repeatable, a clip made again can be compared sample
        // for sample with the earlier one.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>((i * 31 + name.size() * 977) % 20000) - 10000;
        return std::make_shared<const AudioClip>(std::string(name), channels, std::move(samples));
    }
    SoundLibrary::Maker AsMaker() {
        // The function keeps a pointer to this object, which therefore has to live until the
        // worker has finished with it; StartAndWait sees to that by waiting.
        return [this](std::string_view name) { return Make(name); };
    }
    // Hands out a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> Made() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _made;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _made;
};

class SoundLibraryTest : public ::testing::Test {
protected:
    // Shutdown comes first, in case an earlier test left the library running. The backend must ask
    // for samples, because for one that does not the library gives silent loops, and the
    // comparisons of samples would be empty.
    void SetUp() override {
        SoundLibrary::Shutdown();
        _previous = Aeon::Platform::Current().audio;
        backend.SetWantsSamples(true);
        Aeon::Platform::Current().audio = &backend;
    }
    // The library is stopped before the backend is put back and before the members go, so no
    // worker is left using the temporary folder.
    void TearDown() override {
        SoundLibrary::Shutdown();
        Aeon::Platform::Current().audio = _previous;
    }
    // One start of the program's sound: the worker over the cache folder, allowed to make at once, waited for.
    void StartAndWait(CountingMaker& maker) {
        // Ends the earlier start, so that this one has to take its clips from the folder or the
        // maker.
        SoundLibrary::Shutdown();
        SoundLibrary::PrepareInBackground(Cache(), maker.AsMaker(), true);
        ASSERT_TRUE(SoundLibrary::WaitUntilReady(Patience));
    }
    // Two levels below the temporary folder which the fixture does not create itself, so the
    // library has to create them when it first keeps a clip.
    std::filesystem::path Cache() const { return folder.Path() / "cache" / "sounds"; }
    std::filesystem::path FileOf(const std::string& name) const { return Cache() / (name + ".clip"); }

    Aeon::Testing::TempDirectory folder;
    Aeon::Audio::NullAudioBackend backend;
    Aeon::Testing::LogCapture logs;

private:
    Aeon::Audio::AudioBackend* _previous = nullptr;
};

TEST_F(SoundLibraryTest, ASecondStartReadsWhatTheFirstMade) {
    CountingMaker first;
    StartAndWait(first);
    EXPECT_EQ(first.Made().size(), SoundBank::Entries().size()) << "a fresh data folder: every clip is made";
    EXPECT_EQ(first.Made().front(), "BackgroundMusic") << "the music is made first: it plays as the game starts";
    const auto music = SoundLibrary::Find("Sounds/BackgroundMusic.ogg");
    ASSERT_NE(music, nullptr);
    for (const auto& entry : SoundBank::Entries())
        EXPECT_TRUE(std::filesystem::exists(FileOf(std::string(entry.name)))) << entry.name;

    CountingMaker second;
    StartAndWait(second);
    // An empty list is the proof of reading: a clip that could not be read back would have been
    // asked of the maker.
    EXPECT_TRUE(second.Made().empty()) << "every clip was read back";
    const auto again = SoundLibrary::Find("Sounds/BackgroundMusic.ogg");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Samples(), music->Samples());
    EXPECT_EQ(again->Channels(), 2);
    EXPECT_EQ(SoundLibrary::Find("Sounds/PearlEarning.wav")->Channels(), 1);
    EXPECT_EQ(logs.Count(Aeon::LogLevel::Warning), 0);
}

TEST_F(SoundLibraryTest, AStaleOrDamagedFileIsSaidAndMadeAgain) {
    // One way to spoil the kept music file and what must be logged for it. Damage is a warning,
    // while a file that is merely out of date is only information. The clip is handed over for the
    // case that writes a whole file again.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&, const AudioClip&)> spoil;
        Aeon::LogLevel level;
        const char* said;
    };
    auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    const std::vector<Case> cases = {
        {"cut short",
         [&](const std::filesystem::path& f, const AudioClip&) {
             // Seven bytes go from the end, so the header stays readable and only the length is
             // wrong.
             const std::string b = bytes(f);
             write(f, b.substr(0, b.size() - 7));
         },
         Aeon::LogLevel::Warning, "is damaged (cut short or overlong)"},
        {"one sample changed",
         [&](const std::filesystem::path& f, const AudioClip&) {
             std::string b = bytes(f);
             // Flips a single bit near the end of the file, among the samples. Header and length
             // stay right, so only the sum over the samples can notice it.
             b[b.size() - 3] = static_cast<char>(b[b.size() - 3] ^ 0x40);
             write(f, b);
         },
         Aeon::LogLevel::Warning, "is damaged (its samples do not match their sum)"},
        {"empty", [&](const std::filesystem::path& f, const AudioClip&) { write(f, ""); }, Aeon::LogLevel::Warning,
         "is damaged (shorter than its header)"},
        {"not ours", [&](const std::filesystem::path& f, const AudioClip&) { write(f, std::string(200, 'x')); },
         Aeon::LogLevel::Warning, "is damaged (not a kept sound)"},
        {"another layout version",
         [&](const std::filesystem::path& f, const AudioClip&) {
             std::string b = bytes(f);
             // Changes one character of the header, which the reader takes for another layout and
             // not for damage.
             b[7] = '9';
             write(f, b);
         },
         Aeon::LogLevel::Info, "was made by another version of the game"},
        {"another recipe",
         [&](const std::filesystem::path&, const AudioClip& clip) {
             // Written through the real cache with a key one higher than the right one, so the
             // file is whole and only its recipe differs.
             ClipCache(Cache()).Write(clip, SoundLibrary::RecipeKey("BackgroundMusic") + 1);
         },
         Aeon::LogLevel::Info, "was made by another version of its recipe"},
    };
    CountingMaker filling;
    StartAndWait(filling);
    const auto music = SoundLibrary::Find("Sounds/BackgroundMusic.ogg");
    ASSERT_NE(music, nullptr);
    // Each round ends with the music made and kept again, so the next case starts from a full,
    // good folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(FileOf("BackgroundMusic"), *music);
        // Drops the lines of earlier rounds, so the message searched for below must come from this
        // start.
        logs.Clear();
        CountingMaker maker;
        StartAndWait(maker);
        EXPECT_EQ(maker.Made(), std::vector<std::string>{"BackgroundMusic"}) << "only the spoilt clip is made again";
        EXPECT_TRUE(logs.Contains(c.level, "The kept sound BackgroundMusic " + std::string(c.said))) << c.said;
        ASSERT_NE(SoundLibrary::Find("Sounds/BackgroundMusic.ogg"), nullptr);
        EXPECT_EQ(SoundLibrary::Find("Sounds/BackgroundMusic.ogg")->Samples(), music->Samples());
        // ... and kept again, whole.
        EXPECT_NE(ClipCache(Cache()).Read("BackgroundMusic", SoundLibrary::RecipeKey("BackgroundMusic")), nullptr);
    }
}

TEST_F(SoundLibraryTest, AFolderThatCannotKeepThemStillGivesEveryClipAndSaysSoOnce) {
    // Where the cache folder should be there is a file.
    std::filesystem::create_directories(Cache().parent_path());
    // A plain file now has the folder's name, so the folder cannot be created and no clip can be
    // written beneath it.
    std::ofstream(Cache()) << "in the way";
    CountingMaker maker;
    StartAndWait(maker);
    EXPECT_EQ(maker.Made().size(), SoundBank::Entries().size());
    // Asked for with .wav throughout, loops included, though the other tests ask for the music
    // with .ogg: the name finds the clip, whatever the ending.
    for (const auto& entry : SoundBank::Entries())
        EXPECT_NE(SoundLibrary::Find("Sounds/" + std::string(entry.name) + ".wav"), nullptr) << entry.name;
    // Each clip fails to be kept, yet one warning is expected for the lot. It names the music
    // because that is made first.
    EXPECT_EQ(logs.Count(Aeon::LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(Aeon::LogLevel::Warning, "Cannot keep the sound BackgroundMusic in "));
}

TEST_F(SoundLibraryTest, NothingIsMadeBeforeMakingIsAllowedAndWhatIsAskedForComesFirst) {
    CountingMaker maker;
    // The last argument holds back making. With an empty folder there is nothing to read either,
    // so no clip can be ready yet.
    SoundLibrary::PrepareInBackground(Cache(), maker.AsMaker(), false);
    // Nothing is kept yet and making waits for the first picture: the game asks and is told the clip is coming,
    // without waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Null here means not yet, and IsComing tells that apart from a name that does not exist.
    // Asking also has an effect: it puts this clip ahead of the music, as the check on the first
    // made clip shows.
    EXPECT_EQ(SoundLibrary::Find("Sounds/StormThunder.ogg"), nullptr);
    EXPECT_TRUE(SoundLibrary::IsComing("Sounds/StormThunder.ogg"));
    EXPECT_FALSE(SoundLibrary::IsComing("Sounds/NoSuchClip.ogg"));
    EXPECT_TRUE(maker.Made().empty());
    SoundLibrary::AllowMaking();
    ASSERT_TRUE(SoundLibrary::WaitUntilReady(Patience));
    ASSERT_FALSE(maker.Made().empty());
    EXPECT_EQ(maker.Made().front(), "StormThunder") << "asked for before it was ready: made first";
    EXPECT_NE(SoundLibrary::Find("Sounds/StormThunder.ogg"), nullptr);
    EXPECT_FALSE(SoundLibrary::IsComing("Sounds/StormThunder.ogg"));
}

TEST_F(SoundLibraryTest, ClosingDoesNotWaitForTheMakingUnderWay) {
    // A making that would take a minute, in small pieces as the synthesizer makes them.
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    SoundLibrary::PrepareInBackground(
        Cache(),
        [&](std::string_view) -> std::shared_ptr<const AudioClip> {
            started = true;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // The point at which the work can be broken off: nothing else in this loop would
                // end it before the minute is over, so Shutdown relies on a maker that comes by
                // here often.
                Aeon::Audio::PauseSynthesis();
            }
            finished = true;
            return nullptr;
        },
        true);
    // Waits until the worker is inside the maker. Otherwise Shutdown might come before the making
    // began, and the test would show nothing.
    while (!started)
        std::this_thread::yield();
    SoundLibrary::Shutdown(); // would take a minute if it waited
    // Still false, since the maker was broken off within its loop and never reached the line that
    // sets it.
    EXPECT_FALSE(finished);
    EXPECT_FALSE(std::filesystem::exists(FileOf("BackgroundMusic"))) << "nothing half made is kept";
}

TEST_F(SoundLibraryTest, TheRealBankComesBackExactlyAsMade) {
    // An empty maker leaves the library to its real synthesizer, whose clips are compared with
    // SoundBank's own below.
    SoundLibrary::PrepareInBackground(Cache(), {}, true);
    ASSERT_TRUE(SoundLibrary::WaitUntilReady(Patience));
    SoundLibrary::Shutdown();
    // Cleared between the two starts, so the line about reading can only come from the second.
    logs.Clear();
    SoundLibrary::PrepareInBackground(Cache(), {}, false); // reading back needs no permission to make
    ASSERT_TRUE(SoundLibrary::WaitUntilReady(Patience));
    EXPECT_TRUE(logs.Contains(Aeon::LogLevel::Info, "Sounds read from")) << "read back, not made";
    for (const auto& entry : SoundBank::Entries()) {
        SCOPED_TRACE(std::string(entry.name));
        const auto kept = SoundLibrary::Find("Sounds/" + std::string(entry.name) + ".ogg");
        const auto made = SoundBank::MakeClip(entry.name);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Channels(), made->Channels());
        EXPECT_EQ(kept->Samples(), made->Samples());
    }
    // A backend that plays nothing still gets silent loops, made at once.
    Aeon::Audio::NullAudioBackend silent;
    // The library is not started again here: the next Find has to look at the backend in use at
    // that moment. This one was never told to want samples, unlike the fixture's.
    Aeon::Platform::Current().audio = &silent;
    const auto quiet = SoundLibrary::Find("Sounds/BackgroundMusic.ogg");
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(quiet->IsSilent());
    // Put back before the local backend goes out of scope, since the platform holds only a plain
    // pointer to it.
    Aeon::Platform::Current().audio = &backend;
}

} // namespace
