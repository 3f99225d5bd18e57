#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "game/Sounds.h"

namespace Tessel::Aeonfold {

// The contract of the sound manager: the only way other parts make a sound.
class CSound : public Orvane::Common::Contract<CSound> {
public:
    Aeon::Rx::ReactiveCommand<Sounds> PlaySoundOnce;
    Aeon::Rx::ReactiveCommand<> PlayBackgroundMusic;
    Aeon::Rx::ReactiveCommand<> PlayHappyHumansAudio;
    Aeon::Rx::ReactiveCommand<> StopHappyHumansAudio;
    Aeon::Rx::ReactiveCommand<> PlayStormAudio;
    Aeon::Rx::ReactiveCommand<> StopStormAudio;
};

} // namespace Tessel::Aeonfold
