/*
 * Looks the key up on enable and again at each language change, listening only while enabled.
 */
#include "game/ui/LocalizedText.h"

#include "engine/ui/Text.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

void LocalizedText::OnEnable() {
    Refresh();
    if (_listener < 0)
        _listener = Managers::MLocalize::Table().AddLanguageChangedListener([this](const std::string&) { Refresh(); });
}

void LocalizedText::OnDisable() {
    if (_listener >= 0) Managers::MLocalize::Table().RemoveListener(_listener);
    _listener = -1;
}

void LocalizedText::Refresh() {
    // Without a key the text from the template stays as it is.
    if (_key.empty()) return;
    if (auto* text = GetComponent<Aeon::Text>()) text->SetText(Managers::MLocalize::Table().Get(_key));
}

} // namespace Tessel::Aeonfold::UI
