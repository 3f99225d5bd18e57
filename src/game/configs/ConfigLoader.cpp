/*
 * Turns the JSON assets under a resources directory into typed configuration values, gathering
 * problems as lines of text so that one run can show a designer many mistakes. The public loaders
 * pair an asset type with a reading function and go through LoadAsset, which hands out a value
 * only while the problem list is still empty. A reading function pulls the fields first and checks
 * the rules between them afterwards, mostly on a well-formed asset only. The core asset names the
 * level table and the sounds by path, and they are loaded while it is being read. LoadGameConfig
 * loads the set for the game and then runs the checks that need several assets at once.
 * RegisterSceneAssetReaders offers two of the loaders to the engine's record assets.
 */
#include "game/configs/ConfigLoader.h"

#include "game/configs/AssetReader.h"

#include "engine/core/RecordAssets.h"
#include "engine/core/Runtime.h"
#include "engine/os/WebAddress.h"

#include <array>
#include <exception>
#include <utility>

namespace Tessel::Aeonfold::Configs {

using nlohmann::json;
using Orvane::Common::Modules::OfflineBonus::OfflineBonusConfig;
using Orvane::Common::Modules::Vibrations::VibrationInfo;
using Orvane::Common::Modules::Vibrations::VibrationsConfig;

namespace AssetPaths {
// The path is relative to the resources root and takes its file name from NameOf, so changing that
// text also changes which file is loaded. CheckCivilizationsTogether uses the same function to say
// where a problem is.
std::string Civilization(Civilizations civilization) {
    return "Config/Civilizations/" + std::string(NameOf(civilization)) + ".json";
}
} // namespace AssetPaths

// The choice is made at compile time. Without the macro the result is a relative path, which
// resolves against the working directory of the process.
std::filesystem::path DefaultResourcesRoot() {
#ifdef AEON_RESOURCES_DIR
    return AEON_RESOURCES_DIR;
#else
    return "resources";
#endif
}

namespace {

// ---- common steps ---------------------------------------------------------------------------------------------

// Parses the asset and runs `read` on it. The value is handed out only when no problem was found, in this asset
// or in one it references. Nothing escapes: an unexpected exception becomes one more problem line.
template <typename T, typename Read>
LoadResult<T> LoadAsset(const std::filesystem::path& resourcesRoot, std::string_view assetPath, Read read) {
    // Declared outside the try block so that problem lines collected before an exception are still
    // returned.
    LoadResult<T> result;
    try {
        // The reader is given the same list that is later passed to `read`, so both ways of
        // reporting a problem meet in result.Errors.
        AssetReader asset(resourcesRoot, std::string(assetPath), result.Errors);
        T value{};
        // When parsing fails, `read` is skipped, because there is no document to take fields from.
        if (asset.Parse()) {
            read(asset, value, result.Errors);
        }
        // The test is on the whole list and not on asset.Failed(), so a problem that ReadCore
        // takes over from the level table or the sounds also withholds the core value.
        if (result.Errors.empty()) {
            result.Value = std::move(value);
        }
    } catch (const std::exception& exception) {
        result.Errors.push_back(std::string(assetPath) + ": " + exception.what());
        // Keeps the rule that a result with an exception line has no value, whichever step threw.
        result.Value.reset();
    }
    return result;
}

// Appends the problems of a loaded asset; true when it has a value, which is then moved into `into`.
template <typename T> bool Take(LoadResult<T>&& loaded, T& into, std::vector<std::string>& errors) {
    // The lines are copied before the value is looked at, so they are passed on whether or not the
    // load succeeded.
    errors.insert(errors.end(), loaded.Errors.begin(), loaded.Errors.end());
    // Without a value `into` is not touched and keeps what it held, its defaults in
    // LoadGameConfig. Callers that go on to use it need the returned flag to tell the two cases
    // apart.
    if (!loaded.Value) {
        return false;
    }
    into = std::move(*loaded.Value);
    return true;
}

// A field that points at another asset: { "asset": "Config/PlayerLevels.json" }.
bool ReadAssetReference(FieldReader& fields, std::string_view key, std::string& path) {
    const json* value = fields.Field(key);
    if (value == nullptr) {
        return false;
    }
    // The nested reader carries the place of the key, so a problem inside the reference object is
    // reported under the field that holds it.
    FieldReader reference(fields.Asset(), *value, fields.PlaceOf(key));
    if (!reference.IsObject()) {
        return false;
    }
    bool ok = reference.String("asset", path, false);
    // Runs even when the path could not be read, so a misspelled extra field shows up in the same
    // run.
    reference.RejectUnknownFields();
    // Said here, where the designer wrote the path, rather than only by the file that is not there.
    std::error_code error;
    // The path is taken relative to the resources root. The overload with an error code returns
    // false instead of throwing, so a path that cannot be examined counts as missing, and so does
    // a directory.
    if (ok && !std::filesystem::is_regular_file(fields.Asset().ResourcesRoot() / path, error)) {
        fields.Asset().Fail(fields.PlaceOf(key), "refers to \"" + path + "\", which is not there");
        ok = false;
    }
    return ok;
}

// Joins the names with a comma and a space for the "expected one of" message. The separator is
// left out while the text is still empty, so there is none in front of the first name. The list
// follows AllCivilizations without further upkeep.
std::string AllCivilizationNames() {
    std::string names;
    for (Civilizations civilization : AllCivilizations) {
        names += (names.empty() ? "" : ", ") + std::string(NameOf(civilization));
    }
    return names;
}

// An enumeration field written by name. None (-1) names no entity, so it is a choice only where the asset allows
// it (a helper bubble without button).
template <typename E, typename Parse>
bool ReadEnum(FieldReader& fields, std::string_view key, E& out, Parse parse, std::string_view choices,
              bool noneAllowed = false) {
    std::string name;
    if (!fields.String(key, name)) {
        return false;
    }
    const std::optional<E> value = parse(name);
    // The order matters: the optional is tested before it is dereferenced. A name that parses to
    // the enumerator with value -1 is refused like an unknown name unless the caller passes
    // noneAllowed.
    if (!value || (!noneAllowed && static_cast<int>(*value) == -1)) {
        fields.Asset().Fail(fields.PlaceOf(key),
                            "expected one of " + std::string(choices) + ", found \"" + name + "\"");
        return false;
    }
    // Written only on success, so after a failure the field keeps the value it had before.
    out = *value;
    return true;
}

bool ReadCivilization(FieldReader& fields, std::string_view key, Civilizations& out) {
    // The temporary string of names lives until the end of this full expression, so the
    // string_view parameter `choices` stays valid for the whole call. It must not be kept any
    // longer than that.
    return ReadEnum(fields, key, out, ParseCivilization, AllCivilizationNames());
}

// Gives the place of a row in messages, counting from 0 as the JSON array does: RowPlace("Levels",
// 2) is "Levels[2]".
std::string RowPlace(std::string_view table, std::size_t row) {
    return std::string(table) + "[" + std::to_string(row) + "]";
}

// ---- player level table ---------------------------------------------------------------------------------------

constexpr std::array<TableColumn<CommonLevelData>, 3> LevelColumns = {{
    {.Name = "level", .IntField = &CommonLevelData::level},
    {.Name = "requiredExperience", .FloatField = &CommonLevelData::requiredExperience, .Rule = NumberRule::NonNegative},
    {.Name = "levelUpBonus", .FloatField = &CommonLevelData::levelUpBonus, .Rule = NumberRule::NonNegative},
}};

// The unnamed last parameter is there because LoadAsset calls all reading functions with the same
// three arguments; this one reports through the asset instead.
void ReadPlayerLevels(AssetReader& asset, CommonLevelDatas& levels, std::vector<std::string>&) {
    FieldReader root(asset, asset.Root(), "");
    ReadTable<CommonLevelData>(root, "Levels", LevelColumns, levels.Levels);
    root.RejectUnknownFields();
    // The row rules below would only repeat or blur a mistake already reported, such as a cell of
    // the wrong type, so they wait for a table that was read without a problem.
    if (asset.Failed()) {
        return;
    }
    if (levels.Levels.empty()) {
        // No return is needed here, since the loop below does not run on an empty table.
        asset.Fail("Levels", "the table needs at least one row: the first player level");
    }
    for (std::size_t i = 0; i < levels.Levels.size(); ++i) {
        const CommonLevelData& row = levels.Levels[i];
        // The position decides the level and the written number is a cross-check, which catches a
        // row that was left out, doubled or moved. With 1, 2, 4 in the column, row 2 fails with
        // "level is 4, expected 3".
        if (row.level != static_cast<int>(i) + 1) {
            asset.Fail(RowPlace("Levels", i), "level is " + std::to_string(row.level) + ", expected " +
                                                  std::to_string(i + 1) + " (row i describes level i + 1)");
        }
        // Negative values were already refused by the column rule, so this catches 0. Row 0 is
        // exempt because its value is not used, and the column rule has to stay loose enough to
        // let it be 0.
        if (i > 0 && row.requiredExperience <= 0) {
            asset.Fail(RowPlace("Levels", i), "requiredExperience must be above 0: every level after the first "
                                              "needs experience");
        }
    }
}

// ---- sounds ---------------------------------------------------------------------------------------------------

struct SoundEntry {
    std::string_view Name;
    // A pointer to member, so that one loop can fill all the clip fields of SoundConfig; it is
    // applied to a concrete object with `sound.*entry.Field`.
    std::optional<AudioClipSettings> SoundConfig::*Field;
};

// The count is written out, so a new sound needs a row and a higher number. A count larger than
// the rows would still compile and leave entries with an empty name and a null member pointer,
// which ReadSound would then use.
constexpr std::array<SoundEntry, 15> SoundEntries = {{
    {"BackgroundMusic", &SoundConfig::BackgroundMusic},
    {"HappyHumans", &SoundConfig::HappyHumans},
    {"PearlEarning", &SoundConfig::PearlEarning},
    {"BirdQuack", &SoundConfig::BirdQuack},
    {"StormThunder", &SoundConfig::StormThunder},
    {"StormOnTap", &SoundConfig::StormOnTap},
    {"StormOnDeath", &SoundConfig::StormOnDeath},
    {"RulerIconAppearance", &SoundConfig::RulerIconAppearance},
    {"X2IconAppearance", &SoundConfig::X2IconAppearance},
    {"X2Apply", &SoundConfig::X2Apply},
    {"BuildingUnlocked", &SoundConfig::BuildingUnlocked},
    {"BuildingBought", &SoundConfig::BuildingBought},
    {"WindowOpening", &SoundConfig::WindowOpening},
    {"WindowCelebrationOpening", &SoundConfig::WindowCelebrationOpening},
    {"UpgradeButtonClick", &SoundConfig::UpgradeButtonClick},
}};

void ReadSound(AssetReader& asset, SoundConfig& sound, std::vector<std::string>&) {
    FieldReader root(asset, asset.Root(), "");
    for (const SoundEntry& entry : SoundEntries) {
        const json* value = root.Field(entry.Name);
        // The pointer is tested before the JSON null, and in both cases the optional clip in
        // SoundConfig stays as it was.
        if (value == nullptr || value->is_null()) {
            continue; // null: not authored yet
        }
        FieldReader clip(asset, *value, root.PlaceOf(entry.Name));
        std::string path;
        float volume = 1;
        // Both fields are read into named flags before either is tested. Joining the calls with &&
        // would skip the volume after a bad clip path and hide its problem until the next run.
        const bool hasClip = clip.String("Clip", path, false);
        const bool hasVolume = clip.Float("Volume", volume, NumberRule::Fraction);
        clip.RejectUnknownFields();
        // A clip is stored only when complete, so no entry ends up with a path but an unchecked
        // volume.
        if (hasClip && hasVolume) {
            sound.*entry.Field = AudioClipSettings(path, volume);
        }
    }
    // The two intervals are plain numbers and not clips, so they cannot go through the table
    // above. Positive rules out 0, which would leave no time between two repeats.
    root.Float("BirdQuackInterval", sound.BirdQuackInterval, NumberRule::Positive);
    root.Float("StormThunderInterval", sound.StormThunderInterval, NumberRule::Positive);
    root.RejectUnknownFields();
}

// ---- core tuning ----------------------------------------------------------------------------------------------

struct CoreFloat {
    // The key in the JSON asset; the loop in ReadCore reads it into the member given by Field
    // under the limit given by Rule.
    std::string_view Name;
    float CoreConfig::*Field;
    NumberRule Rule;
};

// Values that divide, pace a repeating timer or scale a speed must be above 0; durations may be 0.
constexpr std::array<CoreFloat, 25> CoreFloats = {{
    {"ResourcesForExperience", &CoreConfig::ResourcesForExperience, NumberRule::Positive},
    {"CreatureIncomeDenominator", &CoreConfig::CreatureIncomeDenominator, NumberRule::Positive},
    {"BaseMoveSpeed", &CoreConfig::BaseMoveSpeed, NumberRule::Positive},
    {"BoostDuration", &CoreConfig::BoostDuration, NumberRule::NonNegative},
    {"BoostSpeedMultiplier", &CoreConfig::BoostSpeedMultiplier, NumberRule::Positive},
    {"CooldownForDequeue", &CoreConfig::CooldownForDequeue, NumberRule::Positive},
    {"FadeDuration", &CoreConfig::FadeDuration, NumberRule::NonNegative},
    {"BonusesDelayFirstTime", &CoreConfig::BonusesDelayFirstTime, NumberRule::NonNegative},
    {"BonusesDelay", &CoreConfig::BonusesDelay, NumberRule::NonNegative},
    {"CommonBonusesCooldown", &CoreConfig::CommonBonusesCooldown, NumberRule::NonNegative},
    {"RulerOfferDuration", &CoreConfig::RulerOfferDuration, NumberRule::Positive},
    {"RulerDuration", &CoreConfig::RulerDuration, NumberRule::NonNegative},
    {"BirdSuggestionDuration", &CoreConfig::BirdSuggestionDuration, NumberRule::Positive},
    {"BirdBonusDuration", &CoreConfig::BirdBonusDuration, NumberRule::NonNegative},
    {"StormDelayAfterBonus", &CoreConfig::StormDelayAfterBonus, NumberRule::NonNegative},
    {"StormSuggestionDuration", &CoreConfig::StormSuggestionDuration, NumberRule::Positive},
    {"StormSlow", &CoreConfig::StormSlow, NumberRule::Positive},
    {"StormDarkening", &CoreConfig::StormDarkening, NumberRule::Fraction},
    {"BonusX2Duration", &CoreConfig::BonusX2Duration, NumberRule::NonNegative},
    {"BonusX2IncreasedDuration", &CoreConfig::BonusX2IncreasedDuration, NumberRule::NonNegative},
    {"BonusX2IncreaseSuggestionDelay", &CoreConfig::BonusX2IncreaseSuggestionDelay, NumberRule::NonNegative},
    {"BonusX2Cooldown", &CoreConfig::BonusX2Cooldown, NumberRule::NonNegative},
    {"BonusX2DelayFirstTime", &CoreConfig::BonusX2DelayFirstTime, NumberRule::NonNegative},
    {"CamSpeed", &CoreConfig::CamSpeed, NumberRule::NonNegative},
    {"CamClampMaxY", &CoreConfig::CamClampMaxY, NumberRule::NonNegative},
}};

void ReadCore(AssetReader& asset, CoreConfig& core, std::vector<std::string>& errors) {
    FieldReader root(asset, asset.Root(), "");
    for (const CoreFloat& entry : CoreFloats) {
        // The result is ignored on purpose of completeness: each number is tried even after an
        // earlier one failed, and LoadAsset withholds the whole value if a problem was recorded.
        root.Float(entry.Name, core.*entry.Field, entry.Rule);
    }
    root.Int("StormClicksToDestroy", core.StormClicksToDestroy, 1);

    std::string levelsPath;
    // The table is loaded only when the reference leads to an existing file, so a wrong path is
    // not reported a second time by the loader of the missing file.
    if (ReadAssetReference(root, "LevelsData", levelsPath)) {
        // LoadPlayerLevels runs a LoadAsset of its own with its own problem list, and Take copies
        // those lines into `errors`. The flag can be dropped because a line in that list is enough
        // to withhold the core value.
        Take(LoadPlayerLevels(asset.ResourcesRoot(), levelsPath), core.LevelsData, errors);
    }
    std::string soundPath;
    // Tried whatever became of the level table, so that problems of both referenced assets appear
    // in one run.
    if (ReadAssetReference(root, "SoundConfig", soundPath)) {
        Take(LoadSoundConfig(asset.ResourcesRoot(), soundPath), core.SoundConfig, errors);
    }
    root.RejectUnknownFields();
}

// ---- view templates -------------------------------------------------------------------------------------------

// Runs `read` on every element of the list under `key`, each element an object placed as "key[i]".
template <typename Read> void ForEachObject(FieldReader& root, std::string_view key, Read read) {
    // A null pointer means there is no list to walk, and `read` is then not called at all.
    const json* list = root.Array(key);
    if (list == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The index goes into the place, so problems inside the third element of "HousePreviews"
        // are reported under "HousePreviews[2]".
        FieldReader element(root.Asset(), (*list)[i], RowPlace(root.PlaceOf(key), i));
        // An element that is not an object is passed over without calling `read`, and the loop
        // carries on with the next one. The target list can then be shorter than the JSON list, so
        // row numbers agree only when all elements are objects.
        if (element.IsObject()) {
            read(element);
            // Has to come after `read`, when the fields that belong to the element have been asked
            // for.
            element.RejectUnknownFields();
        }
    }
}

// Collects the parts in local lists first, because ViewConfig takes them all together in its
// constructor at the end.
void ReadView(AssetReader& asset, ViewConfig& view, std::vector<std::string>&) {
    FieldReader root(asset, asset.Root(), "");
    std::string creatureTapFx;
    root.String("CreatureTapFx", creatureTapFx, false);

    std::vector<UIRulerPreview> rulers;
    ForEachObject(root, "RulerPreviews", [&](FieldReader& f) {
        // The row is appended before its fields are read, so a row with a bad field is still in
        // the list; LoadAsset decides whether the list is handed out. The reference stays valid
        // because nothing else is appended to this vector during the callback.
        UIRulerPreview& preview = rulers.emplace_back();
        ReadCivilization(f, "civilizationType", preview.civilizationType);
        f.String("rulerIcon", preview.rulerIcon, false);
        f.Color("backColor", preview.backColor);
    });
    std::vector<TownHallPreviewTemplate> townHalls;
    ForEachObject(root, "TownHallPreviews", [&](FieldReader& f) {
        TownHallPreviewTemplate& preview = townHalls.emplace_back();
        f.String("Template", preview.Template, false);
        ReadCivilization(f, "CivType", preview.CivType);
    });
    std::vector<BuildingPreviewTemplate> buildings;
    ForEachObject(root, "BuildingPreviews", [&](FieldReader& f) {
        BuildingPreviewTemplate& preview = buildings.emplace_back();
        f.String("Template", preview.Template, false);
        ReadCivilization(f, "CivilizationType", preview.CivilizationType);
        // The text of choices is written by hand and only used in the message, so it has to be
        // kept in step with the names that ParseBuilding accepts. The same goes for the houses and
        // humans below.
        ReadEnum(f, "BuildingType", preview.BuildingType, ParseBuilding, "Bottom, Center, Upper");
    });
    std::vector<HousePreviewTemplate> houses;
    ForEachObject(root, "HousePreviews", [&](FieldReader& f) {
        HousePreviewTemplate& preview = houses.emplace_back();
        f.String("Template", preview.Template, false);
        ReadCivilization(f, "CivilizationType", preview.CivilizationType);
        ReadEnum(f, "HouseType", preview.HouseType, ParseHouse, "Left, Center, Right");
    });
    std::vector<HumanPreviewTemplate> humans;
    ForEachObject(root, "HumanPreviews", [&](FieldReader& f) {
        HumanPreviewTemplate& preview = humans.emplace_back();
        f.String("Template", preview.Template, false);
        ReadCivilization(f, "CivilizationType", preview.CivilizationType);
        ReadEnum(f, "HumanType", preview.HumanType, ParseHuman, "Upper, Center, Bottom");
    });
    root.RejectUnknownFields();

    // The locals are moved from here and must not be read afterwards. The new object replaces the
    // default one as a whole.
    view = ViewConfig(std::move(creatureTapFx), std::move(rulers), std::move(townHalls), std::move(buildings),
                      std::move(houses), std::move(humans));
}

// ---- civilization tables --------------------------------------------------------------------------------------

using LevelRow = CivilizationLevelRequirementsAndIncomeData;
using BuildingRow = CivilizationBuildingsData;
using HumanRow = CivilizationHumansData;

// This constant and the two after it serve both as the JSON key of a table and as the place named
// in messages, so the two cannot drift apart.
constexpr std::string_view LevelTable = "LEVEL_REQUIREMENTS_AND_INCOME";
constexpr std::string_view BuildingTable = "BUILDINGS";
constexpr std::string_view HumanTable = "HUMANS";

// Rows after the first hold 0 in the civilization-wide columns, so the columns only forbid negative values; the
// first row's own rules follow below.
constexpr std::array<TableColumn<LevelRow>, 12> LevelRowColumns = {{
    {.Name = "civilizationUnlockLevel",
     .IntField = &LevelRow::civilizationUnlockLevel,
     .Rule = NumberRule::NonNegative},
    {.Name = "civilizationUnlockCost",
     .FloatField = &LevelRow::civilizationUnlockCost,
     .Rule = NumberRule::NonNegative},
    {.Name = "civilizationBaseIncome",
     .FloatField = &LevelRow::civilizationBaseIncome,
     .Rule = NumberRule::NonNegative},
    {.Name = "house1UnlockCost", .FloatField = &LevelRow::house1UnlockCost, .Rule = NumberRule::NonNegative},
    {.Name = "house2UnlockLevel", .IntField = &LevelRow::house2UnlockLevel, .Rule = NumberRule::NonNegative},
    {.Name = "house2UnlockCost", .FloatField = &LevelRow::house2UnlockCost, .Rule = NumberRule::NonNegative},
    {.Name = "house3UnlockLevel", .IntField = &LevelRow::house3UnlockLevel, .Rule = NumberRule::NonNegative},
    {.Name = "house3UnlockCost", .FloatField = &LevelRow::house3UnlockCost, .Rule = NumberRule::NonNegative},
    {.Name = "bottomBuildingUnlockLevel",
     .IntField = &LevelRow::bottomBuildingUnlockLevel,
     .Rule = NumberRule::NonNegative},
    {.Name = "centerBuildingUnlockLevel",
     .IntField = &LevelRow::centerBuildingUnlockLevel,
     .Rule = NumberRule::NonNegative},
    {.Name = "upperBuildingUnlockLevel",
     .IntField = &LevelRow::upperBuildingUnlockLevel,
     .Rule = NumberRule::NonNegative},
    {.Name = "civilizationLocalizationID",
     .IntField = &LevelRow::civilizationLocalizationID,
     .Rule = NumberRule::NonNegative},
}};

// Costs may be 0, while palaceSpeedMultiplier and buildingsIncomeCoef must be above 0 in each row.
// A column sets either IntField or FloatField, matching the type of the member.
constexpr std::array<TableColumn<BuildingRow>, 10> BuildingRowColumns = {{
    {.Name = "palaceCost", .FloatField = &BuildingRow::palaceCost, .Rule = NumberRule::NonNegative},
    {.Name = "palaceSpeedMultiplier", .FloatField = &BuildingRow::palaceSpeedMultiplier, .Rule = NumberRule::Positive},
    {.Name = "bottomBuildingCost", .FloatField = &BuildingRow::bottomBuildingCost, .Rule = NumberRule::NonNegative},
    {.Name = "centerBuildingCost", .FloatField = &BuildingRow::centerBuildingCost, .Rule = NumberRule::NonNegative},
    {.Name = "upperBuildingCost", .FloatField = &BuildingRow::upperBuildingCost, .Rule = NumberRule::NonNegative},
    {.Name = "buildingsIncomeCoef", .FloatField = &BuildingRow::buildingsIncomeCoef, .Rule = NumberRule::Positive},
    {.Name = "palaceResetCost", .FloatField = &BuildingRow::palaceResetCost, .Rule = NumberRule::NonNegative},
    {.Name = "bottomResetCost", .FloatField = &BuildingRow::bottomResetCost, .Rule = NumberRule::NonNegative},
    {.Name = "centerResetCost", .FloatField = &BuildingRow::centerResetCost, .Rule = NumberRule::NonNegative},
    {.Name = "upperResetCost", .FloatField = &BuildingRow::upperResetCost, .Rule = NumberRule::NonNegative},
}};

// Three houses with three men each give nine pairs of cost and income, hence 18 columns. A cost of
// 0 is accepted, an income of 0 is not.
constexpr std::array<TableColumn<HumanRow>, 18> HumanRowColumns = {{
    {.Name = "house1man1cost", .FloatField = &HumanRow::house1man1cost, .Rule = NumberRule::NonNegative},
    {.Name = "house1man1income", .FloatField = &HumanRow::house1man1income, .Rule = NumberRule::Positive},
    {.Name = "house1man2cost", .FloatField = &HumanRow::house1man2cost, .Rule = NumberRule::NonNegative},
    {.Name = "house1man2income", .FloatField = &HumanRow::house1man2income, .Rule = NumberRule::Positive},
    {.Name = "house1man3cost", .FloatField = &HumanRow::house1man3cost, .Rule = NumberRule::NonNegative},
    {.Name = "house1man3income", .FloatField = &HumanRow::house1man3income, .Rule = NumberRule::Positive},
    {.Name = "house2man1cost", .FloatField = &HumanRow::house2man1cost, .Rule = NumberRule::NonNegative},
    {.Name = "house2man1income", .FloatField = &HumanRow::house2man1income, .Rule = NumberRule::Positive},
    {.Name = "house2man2cost", .FloatField = &HumanRow::house2man2cost, .Rule = NumberRule::NonNegative},
    {.Name = "house2man2income", .FloatField = &HumanRow::house2man2income, .Rule = NumberRule::Positive},
    {.Name = "house2man3cost", .FloatField = &HumanRow::house2man3cost, .Rule = NumberRule::NonNegative},
    {.Name = "house2man3income", .FloatField = &HumanRow::house2man3income, .Rule = NumberRule::Positive},
    {.Name = "house3man1cost", .FloatField = &HumanRow::house3man1cost, .Rule = NumberRule::NonNegative},
    {.Name = "house3man1income", .FloatField = &HumanRow::house3man1income, .Rule = NumberRule::Positive},
    {.Name = "house3man2cost", .FloatField = &HumanRow::house3man2cost, .Rule = NumberRule::NonNegative},
    {.Name = "house3man2income", .FloatField = &HumanRow::house3man2income, .Rule = NumberRule::Positive},
    {.Name = "house3man3cost", .FloatField = &HumanRow::house3man3cost, .Rule = NumberRule::NonNegative},
    {.Name = "house3man3income", .FloatField = &HumanRow::house3man3income, .Rule = NumberRule::Positive},
}};

// The house caps lift at house levels 1 to 3, five human levels each; stage advances come at levels 5, 10 and 15.
constexpr std::size_t MaxHouseLevels = 3;
// Fixes the length of the HUMANS table: 5 rows for one house level, 10 for two and 15 for three.
constexpr std::size_t HumanLevelsPerHouseLevel = 5;
constexpr std::size_t MinBuildingLevels = 16;

// Checks what the column rules cannot express: the sizes of the tables against each other and the
// special role of row 0. It expects tables that were read without a problem.
void CheckCivilizationRules(AssetReader& asset, const CivilizationData& data) {
    const std::size_t houseLevels = data.LEVEL_REQUIREMENTS_AND_INCOME.size();
    // The early return is needed: front() further down is undefined on an empty table, and the
    // expected number of HUMANS rows is worked out from this count.
    if (houseLevels < 1 || houseLevels > MaxHouseLevels) {
        asset.Fail(LevelTable, "has " + std::to_string(houseLevels) +
                                   " rows, expected 1 to 3: one per house level, and row 0 holds the civilization");
        return;
    }
    // The comparison is exact, so surplus rows are refused too. With 2 house levels, 10 rows pass
    // while 9 and 11 fail. Checking goes on afterwards, as the rules below do not depend on
    // HUMANS.
    if (data.HUMANS.size() != HumanLevelsPerHouseLevel * houseLevels) {
        asset.Fail(HumanTable, "has " + std::to_string(data.HUMANS.size()) + " rows, expected " +
                                   std::to_string(HumanLevelsPerHouseLevel * houseLevels) + ": each of the " +
                                   std::to_string(houseLevels) + " house levels opens five human levels");
    }
    // Only a lower bound: 15 rows fail, 16 pass, and a longer table is accepted.
    if (data.BUILDINGS.size() < MinBuildingLevels) {
        asset.Fail(BuildingTable, "has " + std::to_string(data.BUILDINGS.size()) +
                                      " rows, expected at least 16: the stage advances at levels 5, 10 and 15 "
                                      "come before the top level");
    }

    // From here on only row 0 is looked at, since the civilization-wide columns have their meaning
    // there.
    const LevelRow& civilization = data.LEVEL_REQUIREMENTS_AND_INCOME.front();
    const std::string place = RowPlace(LevelTable, 0);
    // The column accepts 0 for the sake of the later rows, so a first row left at 0 has to be
    // caught here.
    if (civilization.civilizationUnlockLevel < 1) {
        asset.Fail(place, "civilizationUnlockLevel must be at least 1, found " +
                              std::to_string(civilization.civilizationUnlockLevel));
    }
    // Only the lower limit is checked while one civilization is looked at alone. The exact number
    // depends on the order of the civilizations and is checked in CheckCivilizationsTogether.
    if (civilization.civilizationLocalizationID < 1) {
        asset.Fail(place, "civilizationLocalizationID must be at least 1, found " +
                              std::to_string(civilization.civilizationLocalizationID));
    }
    if (civilization.civilizationBaseIncome <= 0) {
        asset.Fail(place, "civilizationBaseIncome must be above 0: it is the income of every trip");
    }
    // Pairs each name with its value so that one loop can build all the messages. House 1 has a
    // cost but no unlock level among the columns, so it is not in the list.
    const std::array<std::pair<std::string_view, int>, 5> laterUnlocks = {{
        {"house2UnlockLevel", civilization.house2UnlockLevel},
        {"house3UnlockLevel", civilization.house3UnlockLevel},
        {"bottomBuildingUnlockLevel", civilization.bottomBuildingUnlockLevel},
        {"centerBuildingUnlockLevel", civilization.centerBuildingUnlockLevel},
        {"upperBuildingUnlockLevel", civilization.upperBuildingUnlockLevel},
    }};
    for (const auto& [name, level] : laterUnlocks) {
        // Equality passes: in a civilization unlocked at level 8, a house2UnlockLevel of 8 is
        // accepted and 7 is reported. A 0 left in row 0 is caught here as well once the
        // civilization's own level is at least 1.
        if (level < civilization.civilizationUnlockLevel) {
            asset.Fail(place, std::string(name) + " is " + std::to_string(level) +
                                  ", below the civilization's own unlock level " +
                                  std::to_string(civilization.civilizationUnlockLevel));
        }
    }
}

// All three tables are read before the result is judged, so mistakes in different tables come out
// together.
void ReadCivilizationData(AssetReader& asset, CivilizationData& data, std::vector<std::string>&) {
    FieldReader root(asset, asset.Root(), "");
    ReadTable<LevelRow>(root, LevelTable, LevelRowColumns, data.LEVEL_REQUIREMENTS_AND_INCOME);
    ReadTable<BuildingRow>(root, BuildingTable, BuildingRowColumns, data.BUILDINGS);
    ReadTable<HumanRow>(root, HumanTable, HumanRowColumns, data.HUMANS);
    root.RejectUnknownFields();
    // The rules are checked on well-formed tables only, so that one typing mistake gives one line.
    if (!asset.Failed()) {
        CheckCivilizationRules(asset, data);
    }
}

// ---- offline earnings and vibrations --------------------------------------------------------------------------

void ReadOfflineBonus(AssetReader& asset, OfflineBonusConfig& config, std::vector<std::string>&) {
    FieldReader root(asset, asset.Root(), "");
    root.Float("maxWaitDays", config.maxWaitDays, NumberRule::NonNegative);
    root.Bool("limitMaxBonusAmount", config.limitMaxBonusAmount);
    // The amount is read and checked whether or not limitMaxBonusAmount is set, so a negative
    // number is refused even while the limit is off.
    root.Float("maxBonusAmount", config.maxBonusAmount, NumberRule::NonNegative);
    root.Float("secondsForGenerateBonus", config.secondsForGenerateBonus, NumberRule::NonNegative);
    root.RejectUnknownFields();
}

// Unlike most of the reading functions, this one uses the `errors` parameter, for the address
// check at the end.
void ReadLinks(AssetReader& asset, LinksConfig& config, std::vector<std::string>& errors) {
    FieldReader root(asset, asset.Root(), "");
    root.String("PrivacyPolicyUrl", config.PrivacyPolicyUrl, false);
    root.String("StoreUrl", config.StoreUrl, false);
    root.RejectUnknownFields();
    // An address is checked only if both fields were read properly, so a missing or mistyped field
    // does not draw a second line about a bad address.
    if (asset.Failed()) return;
    // The pairs hold pointers into `config`, so copying a pair in the loop copies no string. They
    // must not outlive `config`, which they do not, being gone after the loop.
    for (auto [name, address] :
         {std::pair{"PrivacyPolicyUrl", &config.PrivacyPolicyUrl}, std::pair{"StoreUrl", &config.StoreUrl}}) {
        const Aeon::Os::WebAddressCheck check = Aeon::Os::CheckWebAddress(*address);
        // The line goes straight into the shared list, so the asset path is put in front by hand.
        // LoadAsset tests that list, which is enough to withhold the value.
        if (!check.accepted)
            errors.push_back(asset.AssetPath() + ": " + name + " is not an address to open: " + check.reason);
    }
}

// The ids the game requests: a bonus starts, the road is tapped, an upgrade button, a creature is tapped.
constexpr std::array<int, 4> RequestedVibrationIds = {1, 2, 3, 4};

void ReadVibrations(AssetReader& asset, VibrationsConfig& config, std::vector<std::string>&) {
    FieldReader root(asset, asset.Root(), "");
    ForEachObject(root, "Vibrations", [&](FieldReader& f) {
        // Appends straight to the config, in list order, so that after a read without problems the
        // index in the rules below is the index in the JSON list.
        VibrationInfo& info = config.Vibrations.emplace_back();
        f.String("description", info.description);
        f.Int("id", info.id, 1);
        f.String("type", info.type);
    });
    root.RejectUnknownFields();
    // Otherwise an id that could not be read would also be reported as a duplicate or as missing.
    if (asset.Failed()) {
        return;
    }
    for (std::size_t i = 0; i < config.Vibrations.size(); ++i) {
        // Looking only at earlier rows compares each pair once and puts the blame on the later
        // row. If rows 0, 1 and 2 share an id, row 1 gives one line and row 2 gives two.
        for (std::size_t j = 0; j < i; ++j) {
            if (config.Vibrations[j].id == config.Vibrations[i].id) {
                asset.Fail(RowPlace("Vibrations", i), "id " + std::to_string(config.Vibrations[i].id) +
                                                          " is already used by Vibrations[" + std::to_string(j) + "]");
            }
        }
    }
    // Only the ids in the list above have to be present. Further ids are accepted as long as they
    // are not used twice.
    for (int id : RequestedVibrationIds) {
        if (config.Find(id) == nullptr) {
            asset.Fail("Vibrations", "id " + std::to_string(id) + " is missing; the game requests ids 1 to 4");
        }
    }
}

// ---- tutorial -------------------------------------------------------------------------------------------------

constexpr int TutorialStageCount = 12;

// The stages that the game completes by a named event; every other stage completes by a tap on its target.
std::string_view CompletionEventOf(int stageNumber) {
    // An empty result means that the stage names no event, and CheckTutorialRules relies on that.
    // The views refer to string literals, so they stay valid for the whole run of the program.
    switch (stageNumber) {
    case 4:
        return "TutorialStage4Completed";
    case 10:
        return "TutorialStage10Completed";
    case 12:
        return "TutorialStage12Completed";
    default:
        return "";
    }
}

// Fills one stage without looking at how its fields relate. The results of the calls are ignored
// so that the remaining fields are still tried after a bad one; the rules between fields follow in
// CheckTutorialRules.
void ReadStage(FieldReader& f, TutorialStageData& stage) {
    f.Int("stageNumber", stage.stageNumber, 1);
    f.String("eventNameForComplete", stage.eventNameForComplete);
    f.Bool("withFinger", stage.withFinger);
    f.Bool("fingerSwipe", stage.fingerSwipe);
    f.Vector2("fingerOffsetVector", stage.fingerOffsetVector);
    f.Bool("fingerRotated", stage.fingerRotated);
    f.Bool("fingerInMainCanvas", stage.fingerInMainCanvas);
    f.Bool("withHelper", stage.withHelper);
    f.String("helperSprite", stage.helperSprite);
    f.String("helperMessageKey", stage.helperMessageKey);
    f.Vector2("helperPanelPosition", stage.helperPanelPosition);
    f.Vector2("helperPanelScale", stage.helperPanelScale);
    // The final `true` sets noneAllowed, so "None" is a proper choice here.
    ReadEnum(f, "helperType", stage.helperType, ParseHelperType, "None, WithoutButton, WithButtonOk, WithButtonThanks",
             true);
    // noneAllowed stays false here, so a name that parses to -1 is refused, whether or not
    // withHelper is set.
    ReadEnum(f, "helperBubble", stage.helperBubble, ParseHelperBubble, "TopRight, TopLeft, BottomRight, BottomLeft");
}

// Runs over the finished list, because the rules compare stages with each other and with the set
// of stages the tutorial begins.
void CheckTutorialRules(AssetReader& asset, const TutorialSettings& settings) {
    for (std::size_t i = 0; i < settings.stages.size(); ++i) {
        const TutorialStageData& stage = settings.stages[i];
        const std::string place = RowPlace("stages", i);
        for (std::size_t j = 0; j < i; ++j) {
            // As with the vibration ids, the later of two equal entries is reported and the
            // message names the earlier one.
            if (settings.stages[j].stageNumber == stage.stageNumber) {
                asset.Fail(place, "stageNumber " + std::to_string(stage.stageNumber) + " is already used by stages[" +
                                      std::to_string(j) + "]");
            }
        }
        const std::string_view event = CompletionEventOf(stage.stageNumber);
        // The comparison works in both directions: stage 4 without its event name fails, and so
        // does stage 5 with any event name. Numbers above 12 fall under the default and must name
        // no event either.
        if (stage.eventNameForComplete != event) {
            // An empty expected event selects the wording about a tap; otherwise the message
            // quotes the event name that belongs to the stage.
            const std::string what = event.empty() ? "stage " + std::to_string(stage.stageNumber) +
                                                         " completes by a tap on its target, so it names no event"
                                                   : "stage " + std::to_string(stage.stageNumber) +
                                                         " completes by the event \"" + std::string(event) + "\"";
            asset.Fail(place + ": eventNameForComplete", what + ", found \"" + stage.eventNameForComplete + "\"");
        }
        // A message key on a stage without the helper is left alone; only the opposite case is an
        // error.
        if (stage.withHelper && stage.helperMessageKey.empty()) {
            asset.Fail(place + ": helperMessageKey", "a stage with the helper needs a message key");
        }
    }
    // The lookup goes by number, so the stages may be listed in any order. Numbers beyond the
    // count are not refused by this loop.
    for (int number = 1; number <= TutorialStageCount; ++number) {
        if (settings.GetStageDataByNumber(number) == nullptr) {
            asset.Fail("stages", "stage " + std::to_string(number) + " is missing; the tutorial begins stages 1 to 12");
        }
    }
    // Measured against how many stages are listed, not against their highest number: with 12
    // stages a target of 12 passes and 13 fails. The cast keeps the comparison signed.
    if (settings.stageTargetForComplete > static_cast<int>(settings.stages.size())) {
        asset.Fail("stageTargetForComplete", "is " + std::to_string(settings.stageTargetForComplete) +
                                                 ", more than the " + std::to_string(settings.stages.size()) +
                                                 " stages listed");
    }
}

void ReadTutorial(AssetReader& asset, TutorialSettings& settings, std::vector<std::string>&) {
    FieldReader root(asset, asset.Root(), "");
    root.Int("stageTargetForComplete", settings.stageTargetForComplete, 1);
    root.String("handTemplate", settings.handTemplate, false);
    // The new stage is appended and passed on by reference in one expression, so ReadStage writes
    // directly into the list.
    ForEachObject(root, "stages", [&](FieldReader& f) { ReadStage(f, settings.stages.emplace_back()); });
    root.RejectUnknownFields();
    if (!asset.Failed()) {
        CheckTutorialRules(asset, settings);
    }
}

// ---- rules across assets --------------------------------------------------------------------------------------

void CheckCivilizationsTogether(const GameConfig& config, const std::array<bool, AllCivilizations.size()>& loaded,
                                bool levelsLoaded, std::vector<std::string>& errors) {
    // The number of rows is the highest level. It is meaningful only when levelsLoaded is set:
    // otherwise the table is empty and this is 0, which would put any unlock level of 1 or more
    // above it.
    const int highestLevel = static_cast<int>(config.Core.LevelsData.Levels.size());
    // Points at the first row of the civilization just before this one, or is null when there is
    // none to compare with. The tables are not changed during the loop, so the pointer stays
    // valid.
    const LevelRow* below = nullptr;
    Civilizations belowType = Civilizations::None;
    for (std::size_t i = 0; i < AllCivilizations.size(); ++i) {
        if (!loaded[i]) {
            // A table that did not load is empty, so it must not reach front() below. Clearing
            // `below` also keeps the next civilization from being compared with one that is not
            // its direct neighbour.
            below = nullptr;
            continue;
        }
        const Civilizations type = AllCivilizations[i];
        // There is a first row, because a table that loaded has passed the row count check in
        // CheckCivilizationRules.
        const LevelRow& row = config.CivilizationTables[i].LEVEL_REQUIREMENTS_AND_INCOME.front();
        const std::string place = AssetPaths::Civilization(type) + ": " + RowPlace(LevelTable, 0) + ": ";

        // Ties the id to the position in AllCivilizations, counted from 1: index 0 needs id 1 and
        // index 3 needs id 4. Reordering that array therefore means changing the assets too.
        if (row.civilizationLocalizationID != static_cast<int>(i) + 1) {
            errors.push_back(place + "civilizationLocalizationID is " + std::to_string(row.civilizationLocalizationID) +
                             ", expected " + std::to_string(i + 1) + ", the order number of " +
                             std::string(NameOf(type)));
        }
        // Unlock levels must rise strictly along AllCivilizations. After a civilization at level
        // 10 the next one may have 11, while another 10 is reported.
        if (below != nullptr && row.civilizationUnlockLevel <= below->civilizationUnlockLevel) {
            errors.push_back(place + "civilizationUnlockLevel is " + std::to_string(row.civilizationUnlockLevel) +
                             ", expected above the " + std::to_string(below->civilizationUnlockLevel) + " of " +
                             std::string(NameOf(belowType)) + ", the civilization below");
        }
        if (levelsLoaded) {
            // The civilization's own level is in this list, unlike in CheckCivilizationRules,
            // where it is the value the others are measured against.
            const std::array<std::pair<std::string_view, int>, 6> unlocks = {{
                {"civilizationUnlockLevel", row.civilizationUnlockLevel},
                {"house2UnlockLevel", row.house2UnlockLevel},
                {"house3UnlockLevel", row.house3UnlockLevel},
                {"bottomBuildingUnlockLevel", row.bottomBuildingUnlockLevel},
                {"centerBuildingUnlockLevel", row.centerBuildingUnlockLevel},
                {"upperBuildingUnlockLevel", row.upperBuildingUnlockLevel},
            }};
            for (const auto& [name, level] : unlocks) {
                // The highest level itself is allowed: with 50 rows in the player level table, an
                // unlock at 50 passes and one at 51 is reported, since no player could reach it.
                if (level > highestLevel) {
                    errors.push_back(place + std::string(name) + " is " + std::to_string(level) +
                                     ", above the highest player level " + std::to_string(highestLevel) + " of " +
                                     std::string(AssetPaths::PlayerLevels));
                }
            }
        }
        // Updated even if this row had a problem, so the next civilization is still compared with
        // its direct neighbour.
        below = &row;
        belowType = type;
    }
}

} // namespace

// Brings in the level table and the sounds as well, so its problem list can hold lines about three
// assets.
LoadResult<CoreConfig> LoadCoreConfig(const std::filesystem::path& resourcesRoot, std::string_view assetPath) {
    return LoadAsset<CoreConfig>(resourcesRoot, assetPath, ReadCore);
}

// Called by ReadCore with the path found in the core asset, and usable by itself for a single
// table.
LoadResult<CommonLevelDatas> LoadPlayerLevels(const std::filesystem::path& resourcesRoot, std::string_view assetPath) {
    return LoadAsset<CommonLevelDatas>(resourcesRoot, assetPath, ReadPlayerLevels);
}

// Also reached from ReadCore, with the path written under "SoundConfig".
LoadResult<SoundConfig> LoadSoundConfig(const std::filesystem::path& resourcesRoot, std::string_view assetPath) {
    return LoadAsset<SoundConfig>(resourcesRoot, assetPath, ReadSound);
}

LoadResult<ViewConfig> LoadViewConfig(const std::filesystem::path& resourcesRoot, std::string_view assetPath) {
    return LoadAsset<ViewConfig>(resourcesRoot, assetPath, ReadView);
}

// Checks one civilization on its own. The rules about order and the highest player level need the
// other assets and run only in LoadGameConfig.
LoadResult<CivilizationData> LoadCivilizationData(const std::filesystem::path& resourcesRoot,
                                                  std::string_view assetPath) {
    return LoadAsset<CivilizationData>(resourcesRoot, assetPath, ReadCivilizationData);
}

LoadResult<OfflineBonusConfig> LoadOfflineBonusConfig(const std::filesystem::path& resourcesRoot,
                                                      std::string_view assetPath) {
    return LoadAsset<OfflineBonusConfig>(resourcesRoot, assetPath, ReadOfflineBonus);
}

LoadResult<VibrationsConfig> LoadVibrationsConfig(const std::filesystem::path& resourcesRoot,
                                                  std::string_view assetPath) {
    return LoadAsset<VibrationsConfig>(resourcesRoot, assetPath, ReadVibrations);
}

// LoadGameConfig does not call this one, so whoever needs the links loads them separately and has
// to look at the result's own errors.
LoadResult<LinksConfig> LoadLinksConfig(const std::filesystem::path& resourcesRoot, std::string_view assetPath) {
    return LoadAsset<LinksConfig>(resourcesRoot, assetPath, ReadLinks);
}

LoadResult<TutorialSettings> LoadTutorialSettings(const std::filesystem::path& resourcesRoot,
                                                  std::string_view assetPath) {
    return LoadAsset<TutorialSettings>(resourcesRoot, assetPath, ReadTutorial);
}

// Loads one asset after another without stopping at a failure, so that the returned list covers
// them all. The caller gets either a complete configuration or none.
LoadResult<GameConfig> LoadGameConfig(const std::filesystem::path& resourcesRoot) {
    LoadResult<GameConfig> result;
    try {
        GameConfig config;
        // False as soon as the core asset or one it refers to has a problem, even if the level
        // table itself was fine; the checks against the highest level are then skipped.
        const bool coreLoaded = Take(LoadCoreConfig(resourcesRoot), config.Core, result.Errors);
        Take(LoadViewConfig(resourcesRoot), config.View, result.Errors);
        // The braces start all flags at false. Each flag belongs to the civilization and the table
        // at the same index.
        std::array<bool, AllCivilizations.size()> loaded{};
        for (std::size_t i = 0; i < AllCivilizations.size(); ++i) {
            loaded[i] = Take(LoadCivilizationData(resourcesRoot, AssetPaths::Civilization(AllCivilizations[i])),
                             config.CivilizationTables[i], result.Errors);
        }
        Take(LoadOfflineBonusConfig(resourcesRoot), config.OfflineBonus, result.Errors);
        Take(LoadVibrationsConfig(resourcesRoot), config.Vibrations, result.Errors);
        Take(LoadTutorialSettings(resourcesRoot), config.Tutorial, result.Errors);

        // Has to follow all the loads it compares. It runs even when there are errors already and
        // uses the flags to leave out what did not load.
        CheckCivilizationsTogether(config, loaded, coreLoaded, result.Errors);
        if (result.Errors.empty()) {
            // The configuration is built in a local and moved out only here, so a partly filled
            // one is not returned.
            result.Value = std::move(config);
        }
    } catch (const std::exception& exception) {
        result.Errors.push_back(std::string("Config: ") + exception.what());
        result.Value.reset();
    }
    return result;
}

namespace {

// Adapts a loader to the form the engine's registry calls: fill a record, add problems, return
// whether it worked. The loader is captured as a plain function pointer, by value, so the callback
// does not depend on this call's parameter staying alive.
template <typename T> void RegisterReader(LoadResult<T> (*load)(const std::filesystem::path&, std::string_view)) {
    Aeon::RecordAssets::Register<T>(
        [load](const std::string& assetPath, T& record, std::vector<std::string>& problems) {
            // Looked up on each read and not at registration, so readers may be registered before
            // a runtime exists. Without a current runtime the default resources root is used.
            const Aeon::Runtime* runtime = Aeon::Runtime::Current();
            LoadResult<T> loaded = load(runtime ? runtime->ResourcesDir() : DefaultResourcesRoot(), assetPath);
            problems.insert(problems.end(), loaded.Errors.begin(), loaded.Errors.end());
            // On failure `record` is left as it was, and the lines added above tell the reason.
            if (!loaded.Ok() || !loaded.Errors.empty()) return false;
            record = std::move(*loaded.Value);
            return true;
        });
}

} // namespace

// Makes the offline bonus and the vibrations readable as record assets, with the same checks that
// LoadGameConfig applies to them. Another type needs its own line here, with a loader that takes a
// root and an asset path.
void RegisterSceneAssetReaders() {
    RegisterReader<OfflineBonusConfig>(LoadOfflineBonusConfig);
    RegisterReader<VibrationsConfig>(LoadVibrationsConfig);
}

} // namespace Tessel::Aeonfold::Configs
