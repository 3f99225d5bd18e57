#pragma once
#include <filesystem>
#include <string>

namespace Aeon::Testing {

// A late game as the player's store holds it (tests/fixtures/LateGame.json): all eight civilizations met, every
// building, house and human bought at high levels, the tutorial done. The benchmarks measure on it and the tests
// start from it, so both see the same world.
std::string LateGameRecord();

// Writes the late game into the store of a data folder, as a player who reached it would leave it; false when the
// store cannot be written.
bool SeedLateGame(const std::filesystem::path& dataDir);

} // namespace Aeon::Testing
