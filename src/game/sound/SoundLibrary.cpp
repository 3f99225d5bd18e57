#include "game/sound/SoundLibrary.h"

#include <filesystem>

#include "game/sound/SoundBank.h"

namespace Tessel::Aeonfold {

std::string SoundLibrary::NameOf(std::string_view clipPath) {
    return std::filesystem::path(clipPath).stem().string();
}

std::shared_ptr<const Aeon::Audio::AudioClip> SoundLibrary::Find(std::string_view clipPath) {
    static std::map<std::string, std::shared_ptr<const Aeon::Audio::AudioClip>, std::less<>> made;
    const std::string name = NameOf(clipPath);
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto clip = SoundBank::MakeClip(name);
    if (clip) made.emplace(name, clip);
    return clip;
}

} // namespace Tessel::Aeonfold
