#pragma once
#include <string>

#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the sound manager.
class CSound : public Orvane::Common::Contract<CSound> {
public:
    Aeon::Rx::ReactiveCommand<> PlayBackgroundMusic;
};

} // namespace Tessel::Aeonfold
