#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Tessel::Aeonfold {

// The game's clips by the paths the sound settings use ("Sounds/BackgroundMusic.ogg" names the clip
// "BackgroundMusic" of the synthesized bank). Each clip is made the first time it is asked for and then kept for
// the whole process, so starting a game costs only the clips it plays.
class SoundLibrary {
public:
    // Starts making every clip of the bank on worker threads, for a backend that plays them: a window's first
    // picture does not wait for the music, which is ready by the time the game scene asks for it.
    static void PrepareInBackground();
    // Null when no clip of that name exists.
    static std::shared_ptr<const Aeon::Audio::AudioClip> Find(std::string_view clipPath);
    // The bank name a clip path refers to: the file name without folder and extension.
    static std::string NameOf(std::string_view clipPath);
};

} // namespace Tessel::Aeonfold
