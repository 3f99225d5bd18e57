#pragma once
#include "game/Enums.h"
#include "game/ui/UIPreview.h"

namespace Tessel::Aeonfold::UI {

// The preview of a human; the keys say which entity its template stands for.
class UIHumanPreview : public UIPreview {
public:
    void Fields(Aeon::FieldBinder& f) override {
        UIPreview::Fields(f);
        f("CivilizationType", CivilizationType);
        f("HumanType", HumanType);
    }

    Civilizations CivilizationType = Civilizations::None;
    Humans HumanType = Humans::None;
};

} // namespace Tessel::Aeonfold::UI
