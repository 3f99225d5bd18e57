#pragma once
#include "game/Enums.h"
#include "game/ui/UIPreview.h"

namespace Tessel::Aeonfold::UI {

// The preview of a building; the keys say which entity its template stands for.
class UIBuildingPreview : public UIPreview {
public:
    void Fields(Aeon::FieldBinder& f) override {
        UIPreview::Fields(f);
        f("CivilizationType", CivilizationType);
        f("BuildingType", BuildingType);
    }

    Civilizations CivilizationType = Civilizations::None;
    Buildings BuildingType = Buildings::None;
};

} // namespace Tessel::Aeonfold::UI
