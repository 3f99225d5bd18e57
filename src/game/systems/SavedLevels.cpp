/*
 * Forces levels into the range a level table covers: saved levels count from 1, table entries from
 * 0.
 */
#include "game/systems/SavedLevels.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Tessel::Aeonfold::Systems {

int ClampSavedLevel(int savedLevel, int levelCount, std::string_view record) {
    // With an empty table the range is 1..1, since std::clamp needs its upper bound no lower than
    // 1.
    const int top = std::max(1, levelCount);
    if (savedLevel >= 1 && savedLevel <= top) return savedLevel;
    const int played = std::clamp(savedLevel, 1, top);
    Aeon::Log::Warning("Saved " + std::string(record) + ": level " + std::to_string(savedLevel) + " lies outside 1.." +
                       std::to_string(top) + "; it is played as " + std::to_string(played));
    return played;
}

int LevelEntryIndex(int level, int count) {
    // This 0 is no valid index, so callers check for an empty table first. With 5 entries, level 3
    // gives 2 and level 9 gives 4.
    if (count <= 0) return 0;
    return std::clamp(level - 1, 0, count - 1);
}

} // namespace Tessel::Aeonfold::Systems
