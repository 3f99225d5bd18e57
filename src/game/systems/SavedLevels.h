#pragma once
#include <string_view>

namespace Tessel::Aeonfold::Systems {

// A saved level must lie within 1 and the number of level entries of its entity. A damaged or outdated save is
// played on the nearest valid level, with a warning that names the record; the record is then written back with
// the level played, so the player keeps the progress the save shows.
int ClampSavedLevel(int savedLevel, int levelCount, std::string_view record);

// Entry `level` - 1 of a list of `count` entries, kept within the list (0 for an empty one).
int LevelEntryIndex(int level, int count);

} // namespace Tessel::Aeonfold::Systems
