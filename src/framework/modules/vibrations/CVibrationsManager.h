#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"

namespace Orvane::Common::Modules::Vibrations {

// The vibration module's public face, registered in Modules::All.
class CVibrationsManager : public Contract<CVibrationsManager> {
public:
    // Asks for the short pulse configured under this id.
    Aeon::Rx::ReactiveCommand<int> PlayVibration;
    // The player's vibration switch. On until the saved settings arrive; the progress manager then keeps it in step
    // with the saved setting.
    Aeon::Rx::ReactiveProperty<bool> VibrationsEnabled{true};
};

} // namespace Orvane::Common::Modules::Vibrations
