/*
 * Writes the text of a key into the Text beside it on enable, on a change of key and on a change
 * of language.
 */
#include "game/ui/LocalizedCaption.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

void LocalizedCaption::OnEnable() {
    Refresh();
    // A value of -1 means no listener is held, so enabling twice does not register a second one.
    if (_listener < 0)
        _listener = Managers::MLocalize::Table().AddLanguageChangedListener([this](const std::string&) { Refresh(); });
}

void LocalizedCaption::OnDisable() {
    if (_listener >= 0) Managers::MLocalize::Table().RemoveListener(_listener);
    _listener = -1;
}

void LocalizedCaption::SetKey(const std::string& key) {
    if (key == _key) return;
    _key = key;
    Refresh();
}

void LocalizedCaption::Refresh() {
    if (_key.empty()) return;
    if (auto* text = GetComponent<Aeon::Text>()) text->SetText(Managers::MLocalize::Table().Get(_key));
}

} // namespace Tessel::Aeonfold::UI
