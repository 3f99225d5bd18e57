#include "game/sound/SoundLibrary.h"

#include <filesystem>

#include "game/sound/SoundBank.h"

namespace Tessel::Aeonfold {

std::string SoundLibrary::NameOf(std::string_view clipPath) {
    return std::filesystem::path(clipPath).stem().string();
}

std::shared_ptr<const Aeon::Audio::AudioClip> SoundLibrary::Find(std::string_view clipPath) {
    // By the path as asked, so that playing a clip again (every pearl) looks it up without building any text.
    static std::map<std::string, std::shared_ptr<const Aeon::Audio::AudioClip>, std::less<>> byPath;
    static std::map<std::string, std::shared_ptr<const Aeon::Audio::AudioClip>, std::less<>> byName;
    if (auto it = byPath.find(clipPath); it != byPath.end()) return it->second;
    const std::string name = NameOf(clipPath);
    std::shared_ptr<const Aeon::Audio::AudioClip> clip;
    if (auto it = byName.find(name); it != byName.end()) {
        clip = it->second;
    } else {
        clip = SoundBank::MakeClip(name);
        if (clip) byName.emplace(name, clip);
    }
    if (clip) byPath.emplace(std::string(clipPath), clip);
    return clip;
}

} // namespace Tessel::Aeonfold
