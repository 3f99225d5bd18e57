#pragma once

// Reads the designer's assets from the resource folder and checks them. Nothing here throws: a malformed asset
// gives a result without value and one line per problem, each naming the file and the row, for example
//     Config/Civilizations/Vikings.json: HUMANS[3]: house1man2cost: expected a number, found "ten"
// The configuration manager loads once and publishes; the scene's asset fields may use the single-asset loaders.

#include "framework/modules/offlinebonus/OfflineBonusConfig.h"
#include "framework/modules/vibrations/VibrationsConfig.h"
#include "game/Enums.h"
#include "game/configs/CivilizationData.h"
#include "game/configs/CommonLevelData.h"
#include "game/configs/CoreConfig.h"
#include "game/configs/GameConfig.h"
#include "game/configs/LinksConfig.h"
#include "game/configs/SoundConfig.h"
#include "game/configs/TutorialSettings.h"
#include "game/configs/ViewConfig.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// Where each asset lives, relative to the resource folder.
namespace AssetPaths {
inline constexpr std::string_view Core = "Config/Core.json";
inline constexpr std::string_view PlayerLevels = "Config/PlayerLevels.json";
inline constexpr std::string_view Sound = "Config/Sound.json";
inline constexpr std::string_view View = "Config/View.json";
inline constexpr std::string_view OfflineBonus = "Config/OfflineBonus.json";
inline constexpr std::string_view Vibrations = "Config/Vibrations.json";
inline constexpr std::string_view Tutorial = "Config/Tutorial.json";
inline constexpr std::string_view Links = "Config/Links.json";
// "Config/Civilizations/Vikings.json"
std::string Civilization(Civilizations civilization);
} // namespace AssetPaths

// The value read, or nothing and every problem found.
template <typename T> struct LoadResult {
    std::optional<T> Value;
    std::vector<std::string> Errors;

    bool Ok() const { return Value.has_value(); }
};

// Each reads one asset, and the assets it references, and checks its shape and its own rules.
LoadResult<CoreConfig> LoadCoreConfig(const std::filesystem::path& resourcesRoot,
                                      std::string_view assetPath = AssetPaths::Core);
LoadResult<CommonLevelDatas> LoadPlayerLevels(const std::filesystem::path& resourcesRoot,
                                              std::string_view assetPath = AssetPaths::PlayerLevels);
LoadResult<SoundConfig> LoadSoundConfig(const std::filesystem::path& resourcesRoot,
                                        std::string_view assetPath = AssetPaths::Sound);
LoadResult<ViewConfig> LoadViewConfig(const std::filesystem::path& resourcesRoot,
                                      std::string_view assetPath = AssetPaths::View);
LoadResult<CivilizationData> LoadCivilizationData(const std::filesystem::path& resourcesRoot,
                                                  std::string_view assetPath);
LoadResult<Orvane::Common::Modules::OfflineBonus::OfflineBonusConfig>
LoadOfflineBonusConfig(const std::filesystem::path& resourcesRoot,
                       std::string_view assetPath = AssetPaths::OfflineBonus);
LoadResult<Orvane::Common::Modules::Vibrations::VibrationsConfig>
LoadVibrationsConfig(const std::filesystem::path& resourcesRoot, std::string_view assetPath = AssetPaths::Vibrations);
// Both addresses must be http or https addresses the browser may be handed (CheckWebAddress).
LoadResult<LinksConfig> LoadLinksConfig(const std::filesystem::path& resourcesRoot,
                                        std::string_view assetPath = AssetPaths::Links);
LoadResult<TutorialSettings> LoadTutorialSettings(const std::filesystem::path& resourcesRoot,
                                                  std::string_view assetPath = AssetPaths::Tutorial);

// Reads every asset from its place and checks the rules that span assets: each civilization's localization id is
// its order number, civilizations unlock at rising player levels, and every unlock level lies within the player
// level table. The problems of all assets are reported together.
LoadResult<GameConfig> LoadGameConfig(const std::filesystem::path& resourcesRoot);

// The resource folder this build was configured with.
std::filesystem::path DefaultResourcesRoot();

// Lets the scene's modules keep their settings in the configuration files: a field of the offline earnings or the
// vibrations settings written {"asset": "Config/OfflineBonus.json"} is read by the loaders above, with their checks,
// from the running game's resource folder. A file they refuse fails the scene with their lines.
void RegisterSceneAssetReaders();

} // namespace Tessel::Aeonfold::Configs
