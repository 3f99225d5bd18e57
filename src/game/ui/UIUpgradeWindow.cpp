#include "game/ui/UIUpgradeWindow.h"

#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tweens.h"

namespace Tessel::Aeonfold::UI {

void UIUpgradeWindow::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_openFx", _openFx);
    f("_backImage", _backImage);
    f("_backImage2", _backImage2);
    f("_backButton", _backButton);
    f("_upgradeButton", _upgradeButton);
    f("_resetButton", _resetButton);
    f("_upgradePriceText", _upgradePriceText);
    f("_currentLevelText", _currentLevelText);
    f("_priceHolder", _priceHolder);
    f("_requiredLevelHolder", _requiredLevelHolder);
    f("_noResourcesGo", _noResourcesGo);
    f("_upgradedToMaxMark", _upgradedToMaxMark);
    f("_infoPanelGo", _infoPanelGo);
    f("_readyForResetGo", _readyForResetGo);
    f("_upgradeBackImage", _upgradeBackImage);
    f("_upgradeBorderImage", _upgradeBorderImage);
    f("_upgradeBackColor", _upgradeBackColor);
    f("_upgradeBorderColor", _upgradeBorderColor);
    f("_panelRectTrans", _panelRectTrans);
    f("_resetPanelSizeY", _resetPanelSizeY);
    f("_resetButtonPosY", _resetButtonPosY);
    f("_upgradedMultiplierFx", _upgradedMultiplierFx);
    f("_upgradeButtonFx", _upgradeButtonFx);
}

std::string UIUpgradeWindow::GeneralFormat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool UIUpgradeWindow::Charge(CUserData& userData, float price) {
    const double before = userData.AllResourcesAmount.Value();
    userData.SubtractResources.Execute(static_cast<double>(price));
    return price <= 0 || userData.AllResourcesAmount.Value() < before;
}

void UIUpgradeWindow::SetShown(Aeon::Component* component, bool shown) {
    if (component) SetShown(&component->GameObject(), shown);
}

void UIUpgradeWindow::SetShown(Aeon::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void UIUpgradeWindow::CaptureLayout() {
    if (_panelRectTrans) _panelDefaultSizeY = _panelRectTrans->SizeDelta().y;
    _resetButtonRect = _resetButton ? dynamic_cast<Aeon::RectTransform*>(&_resetButton->GetTransform()) : nullptr;
    if (_resetButtonRect) _resetButtonDefaultPosY = _resetButtonRect->AnchoredPosition().y;
}

void UIUpgradeWindow::ApplyStageLayout(bool resetOffered) {
    _resetOffered = resetOffered;
    if (_upgradeBackImage) _upgradeBackImage->SetColor(_upgradeBackColor);
    if (_upgradeBorderImage) _upgradeBorderImage->SetColor(_upgradeBorderColor);
    if (_panelRectTrans) {
        const Aeon::Vec2 size = _panelRectTrans->SizeDelta();
        _panelRectTrans->SetSizeDelta({size.x, resetOffered ? _resetPanelSizeY : _panelDefaultSizeY});
    }
    if (_resetButtonRect) {
        const Aeon::Vec2 at = _resetButtonRect->AnchoredPosition();
        _resetButtonRect->SetAnchoredPosition({at.x, resetOffered ? _resetButtonPosY : _resetButtonDefaultPosY});
    }
    SetShown(_readyForResetGo, resetOffered);
    SetShown(_infoPanelGo, !resetOffered);
    if (_resetButton) _resetButton->SetInteractable(true);
}

void UIUpgradeWindow::StopEffectTimers() {
    for (auto& timer : _effectTimers) {
        if (timer.IsActive()) timer.Kill();
        timer = {};
    }
}

void UIUpgradeWindow::ResetEffects() {
    StopEffectTimers();
    for (Aeon::Fx::ParticleEmitter* fx : {_upgradedMultiplierFx, _upgradeButtonFx}) {
        if (!fx) continue;
        fx->Clear();
        fx->Stop(true);
        SetShown(fx, false);
    }
}

void UIUpgradeWindow::PlayUpgradeEffects() {
    Aeon::Fx::ParticleEmitter* effects[2] = {_upgradedMultiplierFx, _upgradeButtonFx};
    for (int i = 0; i < 2; ++i) {
        Aeon::Fx::ParticleEmitter* fx = effects[i];
        if (!fx) continue;
        if (_effectTimers[i].IsActive()) _effectTimers[i].Kill();
        SetShown(fx, true);
        fx->Stop(true);
        fx->Play();
        // Windows play on while the game's time stands still, and so do their effects.
        _effectTimers[i] = Aeon::Tween::Tweens::DelayedCall(fx->Duration(), [fx] { SetShown(fx, false); })
                               .SetUpdate(true)
                               .SetLink(fx->GameObject());
    }
}

void UIUpgradeWindow::TintWithPreview(Aeon::Text* description) {
    if (!_preview) return;
    const Aeon::Color back = _preview->BackColor();
    if (_backImage) _backImage->SetColor(back);
    if (_backImage2) _backImage2->SetColor(back);
    if (description) description->SetColor(_preview->TextColor());
}

void UIUpgradeWindow::DestroyPreview() {
    UIPreview::Destroy(_preview);
}

} // namespace Tessel::Aeonfold::UI
