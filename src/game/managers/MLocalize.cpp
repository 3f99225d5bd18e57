/*
 * Loads the translation sheets into the one shared table when the component awakes, then selects
 * the display language; an override has to be set before Awake, which looks at it once.
 */
#include "game/managers/MLocalize.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/localization/DeviceLanguage.h"

namespace Tessel::Aeonfold::Managers {
namespace {
std::string g_override;
}

Aeon::LocalizationTable& MLocalize::Table() {
    static Aeon::LocalizationTable table;
    return table;
}

void MLocalize::SetLanguageOverride(std::string language) {
    g_override = std::move(language);
}

void MLocalize::Awake() {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    const auto folder =
        (runtime ? runtime->ResourcesDir() : std::filesystem::path(AEON_RESOURCES_DIR)) / "Localization";
    Table().LoadFolder(folder, [](Aeon::LocalizationSeverity severity, std::string_view text) {
        if (severity == Aeon::LocalizationSeverity::Error)
            Aeon::Log::Error(text);
        else
            Aeon::Log::Warning(text);
    });
    const std::string language = g_override.empty() ? Aeon::DeviceLanguage() : g_override;
    // When the table refuses the chosen language, English is requested instead. The log line below
    // reads the name back from the table, so it shows the outcome and not the wish.
    if (!Table().SetLanguage(language)) Table().SetLanguage("English");
    Aeon::Log::Info("Language: " + Table().CurrentLanguage());
}

} // namespace Tessel::Aeonfold::Managers
