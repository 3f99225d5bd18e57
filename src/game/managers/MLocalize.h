#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/localization/LocalizationTable.h"

namespace Tessel::Aeonfold::Managers {

// Reads the translation sheets and picks the display language from the device language. It has no contract:
// texts are read from the one process-wide table.
class MLocalize : public Aeon::Component {
public:
    void Awake() override;

    static Aeon::LocalizationTable& Table();
    // A language chosen on the command line wins over the device language (empty: none).
    static void SetLanguageOverride(std::string language);
};

} // namespace Tessel::Aeonfold::Managers
