#include "game/sound/SoundLibrary.h"

#include <chrono>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipMaker.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/sound/SoundBank.h"

// A hash of the sources that synthesize the bank, worked out by the build: any change to them makes the kept clips
// stale. A build without it (an IDE's own) still tells its clips apart by the bank's entries and format.
#ifndef AEON_SOUND_RECIPE_HASH
#define AEON_SOUND_RECIPE_HASH 0ull
#endif

namespace Tessel::Aeonfold {

namespace {

using Clips = std::map<std::string, std::shared_ptr<const Aeon::Audio::AudioClip>, std::less<>>;

struct Library {
    std::unique_ptr<Aeon::Audio::ClipMaker> maker;
    Clips byPathSounding, byPathSilent, byNameSilent;
};

Library& State() {
    static Library library;
    return library;
}

// The file name without folder and extension, without building any text.
std::string_view NameView(std::string_view clipPath) {
    const size_t slash = clipPath.find_last_of("/\\");
    if (slash != std::string_view::npos) clipPath.remove_prefix(slash + 1);
    const size_t dot = clipPath.rfind('.');
    if (dot != std::string_view::npos && dot > 0) clipPath.remove_suffix(clipPath.size() - dot);
    return clipPath;
}

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

Aeon::Audio::ClipMaker& Worker() {
    Library& library = State();
    // Asked for without a start-up that prepared it (tools, tests): made at once, kept nowhere.
    if (!library.maker) SoundLibrary::PrepareInBackground({}, {}, true);
    return *library.maker;
}

} // namespace

Aeon::Audio::LogSink SoundLibrary::EngineLog() {
    return [](Aeon::Audio::LogLevel level, std::string_view text) {
        if (level == Aeon::Audio::LogLevel::Error)
            Aeon::Log::Error(text);
        else if (level == Aeon::Audio::LogLevel::Warning)
            Aeon::Log::Warning(text);
        else
            Aeon::Log::Info(text);
    };
}

std::string SoundLibrary::NameOf(std::string_view clipPath) {
    return std::string(NameView(clipPath));
}

uint64_t SoundLibrary::RecipeKey(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;
    const uint64_t sources = AEON_SOUND_RECIPE_HASH;
    hash = Mix(hash, &sources, sizeof sources);
    const uint64_t seed = SoundBank::DefaultSeed;
    hash = Mix(hash, &seed, sizeof seed);
    const int32_t format[2] = {Aeon::Audio::ClipSampleRate, 16};
    hash = Mix(hash, format, sizeof format);
    hash = Mix(hash, name.data(), name.size());
    // Builds by two compilers round a few clips differently in their last bits: each reads back its own.
    constexpr std::string_view compiler = __VERSION__;
    hash = Mix(hash, compiler.data(), compiler.size());
    if (const SoundBankEntry* entry = SoundBank::FindEntry(name)) {
        const float levels[2] = {entry->volume, entry->loudness};
        hash = Mix(hash, levels, sizeof levels);
        hash = Mix(hash, &entry->loops, sizeof entry->loops);
    }
    return hash;
}

void SoundLibrary::PrepareInBackground(const std::filesystem::path& cacheFolder, Maker maker, bool makingAllowed) {
    Library& library = State();
    if (library.maker) return;
    // The music first (it is asked for as the game starts), then the short effects, then the other loops.
    std::vector<Aeon::Audio::ClipMaker::Recipe> recipes;
    auto add = [&](const SoundBankEntry& entry) {
        const std::string name(entry.name);
        Aeon::Audio::ClipMaker::Recipe recipe{name, RecipeKey(name), {}};
        if (maker)
            recipe.make = [maker, name] { return maker(name); };
        else
            recipe.make = [name] { return SoundBank::MakeClip(name); };
        recipes.push_back(std::move(recipe));
    };
    const auto entries = SoundBank::Entries();
    for (const SoundBankEntry& entry : entries)
        if (entry.name == "BackgroundMusic") add(entry);
    for (const SoundBankEntry& entry : entries)
        if (!entry.loops) add(entry);
    for (const SoundBankEntry& entry : entries)
        if (entry.loops && entry.name != "BackgroundMusic") add(entry);
    library.maker =
        std::make_unique<Aeon::Audio::ClipMaker>(std::move(recipes), cacheFolder, EngineLog(), makingAllowed);
}

void SoundLibrary::AllowMaking() {
    if (State().maker) State().maker->AllowMaking();
}

void SoundLibrary::Shutdown() {
    Library& library = State();
    library.maker.reset();
    // The silent clips depend on nothing but the bank: they stay.
    library.byPathSounding.clear();
}

bool SoundLibrary::WaitUntilReady(double seconds) {
    return Worker().WaitUntilDone(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
}

bool SoundLibrary::IsComing(std::string_view clipPath) {
    const Aeon::Audio::AudioBackend* backend = Aeon::Platform::Current().audio;
    if (backend && !backend->NeedsSamples()) return false;
    Aeon::Audio::ClipMaker& maker = Worker();
    const std::string_view name = NameView(clipPath);
    if (maker.StateOf(name) != Aeon::Audio::ClipMaker::State::Coming) return false;
    maker.TryGet(name); // asked for: made next
    return true;
}

std::shared_ptr<const Aeon::Audio::AudioClip> SoundLibrary::Find(std::string_view clipPath) {
    // By the path as asked, so that playing a clip again (every pearl) looks it up without building any text.
    Library& library = State();
    const Aeon::Audio::AudioBackend* backend = Aeon::Platform::Current().audio;
    if (backend && !backend->NeedsSamples()) {
        if (auto it = library.byPathSilent.find(clipPath); it != library.byPathSilent.end()) return it->second;
        const std::string name = NameOf(clipPath);
        std::shared_ptr<const Aeon::Audio::AudioClip> clip;
        if (auto it = library.byNameSilent.find(name); it != library.byNameSilent.end()) {
            clip = it->second;
        } else {
            clip = SoundBank::MakeSilentClip(name);
            if (clip) library.byNameSilent.emplace(name, clip);
        }
        if (clip) library.byPathSilent.emplace(std::string(clipPath), clip);
        return clip;
    }
    if (auto it = library.byPathSounding.find(clipPath); it != library.byPathSounding.end()) return it->second;
    auto clip = Worker().TryGet(NameView(clipPath));
    if (clip) library.byPathSounding.emplace(std::string(clipPath), clip);
    return clip;
}

} // namespace Tessel::Aeonfold
