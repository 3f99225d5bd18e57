#include "game/sound/SoundLibrary.h"

#include <filesystem>
#include <future>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Platform.h"
#include "game/sound/SoundBank.h"

namespace Tessel::Aeonfold {

std::string SoundLibrary::NameOf(std::string_view clipPath) {
    return std::filesystem::path(clipPath).stem().string();
}

namespace {

using ClipFuture = std::future<std::shared_ptr<const Aeon::Audio::AudioClip>>;

// Clips being made on worker threads, by bank name; taken out (and waited for) on the main thread only.
std::map<std::string, ClipFuture, std::less<>>& InTheMaking() {
    static std::map<std::string, ClipFuture, std::less<>> making;
    return making;
}

} // namespace

void SoundLibrary::PrepareInBackground() {
    // The loops are the long ones (the music alone takes a sixth of a second); the effects are made together on one
    // more thread. The bank's making reads nothing shared but its constant tables, so the threads need no locks.
    auto& making = InTheMaking();
    std::vector<std::string> effects;
    for (const SoundBankEntry& entry : SoundBank::Entries()) {
        const std::string name(entry.name);
        if (making.count(name)) continue;
        if (entry.loops)
            making.emplace(name, std::async(std::launch::async, [name] { return SoundBank::MakeClip(name); }));
        else
            effects.push_back(name);
    }
    if (effects.empty()) return;
    auto all = std::make_shared<std::shared_future<std::vector<std::shared_ptr<const Aeon::Audio::AudioClip>>>>(
        std::async(std::launch::async, [effects] {
            std::vector<std::shared_ptr<const Aeon::Audio::AudioClip>> clips;
            for (const std::string& name : effects)
                clips.push_back(SoundBank::MakeClip(name));
            return clips;
        }).share());
    for (size_t i = 0; i < effects.size(); ++i)
        making.emplace(effects[i], std::async(std::launch::deferred, [all, i] { return all->get()[i]; }));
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
        auto& making = InTheMaking();
        if (auto pending = making.find(name); !silent && pending != making.end()) {
            clip = pending->second.get(); // at most the rest of its making
            making.erase(pending);
        } else {
            clip = silent ? SoundBank::MakeSilentClip(name) : SoundBank::MakeClip(name);
        }
        if (clip) byName.emplace(name, clip);
    }
    if (clip) byPath.emplace(std::string(clipPath), clip);
    return clip;
}

} // namespace Tessel::Aeonfold
