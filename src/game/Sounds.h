#pragma once

namespace Tessel::Aeonfold {

// The one-shot sound effects, by the values the configuration and the callers use.
enum class Sounds : int {
    PearlEarning = 0,
    HappyHumans = 1,
    BirdQuack = 2,
    StormThunder = 3,
    RulerIconAppearance = 4,
    X2IconAppearance = 5,
    X2Apply = 6,
    WindowOpening = 7,
    WindowCelebrationOpening = 8,
    UpgradeButtonClick = 9,
    BuildingUnlocked = 10,
    BuildingBought = 11,
    StormOnTap = 12,
    StormOnDeath = 13,
};

} // namespace Tessel::Aeonfold
