#include "game/sound/SoundLibrary.h"

#include <filesystem>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Platform.h"
#include "game/sound/SoundBank.h"

namespace Tessel::Aeonfold {

std::string SoundLibrary::NameOf(std::string_view clipPath) {
    return std::filesystem::path(clipPath).stem().string();
}

std::shared_ptr<const Aeon::Audio::AudioClip> SoundLibrary::Find(std::string_view clipPath) {
    // By the path as asked, so that playing a clip again (every pearl) looks it up without building any text. A
    // backend that plays nothing (headless runs, tests) gets the loops as silent clips of the same length: making
    // the music alone is most of the start-up's time and memory.
    using Clips = std::map<std::string, std::shared_ptr<const Aeon::Audio::AudioClip>, std::less<>>;
    static Clips byPathSounding, byNameSounding, byPathSilent, byNameSilent;
    const Aeon::Audio::AudioBackend* backend = Aeon::Platform::Current().audio;
    const bool silent = backend && !backend->NeedsSamples();
    Clips& byPath = silent ? byPathSilent : byPathSounding;
    Clips& byName = silent ? byNameSilent : byNameSounding;
    if (auto it = byPath.find(clipPath); it != byPath.end()) return it->second;
    const std::string name = NameOf(clipPath);
    std::shared_ptr<const Aeon::Audio::AudioClip> clip;
    if (auto it = byName.find(name); it != byName.end()) {
        clip = it->second;
    } else {
        clip = silent ? SoundBank::MakeSilentClip(name) : SoundBank::MakeClip(name);
        if (clip) byName.emplace(name, clip);
    }
    if (clip) byPath.emplace(std::string(clipPath), clip);
    return clip;
}

} // namespace Tessel::Aeonfold
