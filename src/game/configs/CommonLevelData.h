#pragma once

#include <vector>

namespace Tessel::Aeonfold {

// One row of the player level table. Row i (from 0) describes player level i + 1.
struct CommonLevelData {
    int level = 0;                // the level number, for the designer; the game reads the row's position
    float requiredExperience = 0; // experience from level i to level i + 1; row 0's is never used
    float levelUpBonus = 0;       // resources paid on reaching level i + 1; a storm pays half of the current row's
};

// The player level table: its number of rows is the highest player level.
struct CommonLevelDatas {
    std::vector<CommonLevelData> Levels;
};

} // namespace Tessel::Aeonfold
