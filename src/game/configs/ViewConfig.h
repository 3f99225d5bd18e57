#pragma once

#include "game/Enums.h"
#include "game/configs/ConfigValues.h"

#include <string>
#include <utility>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// The ruler's picture and colour for one civilization (the ruler offer and the storm reward window).
struct UIRulerPreview {
    Civilizations civilizationType = Civilizations::None;
    std::string rulerIcon; // sprite path
    ColorValue backColor;
};

// A window preview template (a prefab path) and the keys by which a window chooses it.
struct TownHallPreviewTemplate {
    std::string Template;
    Civilizations CivType = Civilizations::None;
};

struct BuildingPreviewTemplate {
    std::string Template;
    Civilizations CivilizationType = Civilizations::None;
    Buildings BuildingType = Buildings::None;
};

struct HousePreviewTemplate {
    std::string Template;
    Civilizations CivilizationType = Civilizations::None;
    Houses HouseType = Houses::None;
};

struct HumanPreviewTemplate {
    std::string Template;
    Civilizations CivilizationType = Civilizations::None;
    Humans HumanType = Humans::None;
};

// Presentation templates shared by the windows and the world.
class ViewConfig {
public:
    ViewConfig() = default;
    ViewConfig(std::string creatureTapFx, std::vector<UIRulerPreview> rulerPreviews,
               std::vector<TownHallPreviewTemplate> townHallPreviews,
               std::vector<BuildingPreviewTemplate> buildingPreviews, std::vector<HousePreviewTemplate> housePreviews,
               std::vector<HumanPreviewTemplate> humanPreviews)
        : _creatureTapFx(std::move(creatureTapFx)), _rulerPreviews(std::move(rulerPreviews)),
          _townHallPreviews(std::move(townHallPreviews)), _buildingPreviews(std::move(buildingPreviews)),
          _housePreviews(std::move(housePreviews)), _humanPreviews(std::move(humanPreviews)) {}

    const std::string& CreatureTapFx() const { return _creatureTapFx; }
    const std::vector<UIRulerPreview>& RulerPreviews() const { return _rulerPreviews; }
    const std::vector<TownHallPreviewTemplate>& TownHallPreviews() const { return _townHallPreviews; }
    const std::vector<BuildingPreviewTemplate>& BuildingPreviews() const { return _buildingPreviews; }
    const std::vector<HousePreviewTemplate>& HousePreviews() const { return _housePreviews; }
    const std::vector<HumanPreviewTemplate>& HumanPreviews() const { return _humanPreviews; }

    // The first entry whose keys match, or null.
    const UIRulerPreview* FindRulerPreview(Civilizations civilization) const;
    const TownHallPreviewTemplate* FindTownHallPreview(Civilizations civilization) const;
    const BuildingPreviewTemplate* FindBuildingPreview(Civilizations civilization, Buildings building) const;
    const HousePreviewTemplate* FindHousePreview(Civilizations civilization, Houses house) const;
    const HumanPreviewTemplate* FindHumanPreview(Civilizations civilization, Humans human) const;

private:
    std::string _creatureTapFx; // prefab path of the effect of a tapped creature
    std::vector<UIRulerPreview> _rulerPreviews;
    std::vector<TownHallPreviewTemplate> _townHallPreviews;
    std::vector<BuildingPreviewTemplate> _buildingPreviews;
    std::vector<HousePreviewTemplate> _housePreviews;
    std::vector<HumanPreviewTemplate> _humanPreviews;
};

} // namespace Tessel::Aeonfold::Configs
