/*
 * Runs the part that upgrade windows share, for an entity reached through hooks such as
 * EntityLevel, EntityPrestige and NextLevelTerms. ShowEntity fills the texts and opens the window,
 * and OnShowEnd then subscribes to the entity's stage and level and to the player's resources. A
 * click on upgrade charges the price and raises the level; the level subscription does the rest,
 * from the next price to closing at the top. Closing lets the entity go, so code that needs it
 * afterwards takes its pointers beforehand.
 */
#include "game/ui/UIUpgradeWindow.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Shown.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tweens.h"
#include "framework/modules/Modules.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "framework/modules/ui/CUI.h"
#include "game/app/App.h"
#include "game/components/EntityView.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

namespace {
std::string Localized(const char* key) {
    return Managers::MLocalize::Table().Get(key);
}
} // namespace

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

// Gives the shortest text that reads back as the same float, whatever the locale: 1.5 becomes
// "1.5" and 2 becomes "2". No float needs more than the 32 characters in that form.
std::string UIUpgradeWindow::GeneralFormat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The command returns no result, so success is read from the balance: 100 that drops to 70 means
// paid, 100 that stays 100 means refused. This needs the subtraction to happen within Execute. A
// price of 0 or less counts as paid.
bool UIUpgradeWindow::Charge(CUserData& userData, float price) {
    const double before = userData.AllResourcesAmount.Value();
    userData.SubtractResources.Execute(static_cast<double>(price));
    return price <= 0 || userData.AllResourcesAmount.Value() < before;
}

// Must run before the first ApplyStageLayout, which overwrites these values; captured later, the
// reset layout could be taken for the default.
void UIUpgradeWindow::CaptureLayout() {
    if (_panelRectTrans) _panelDefaultSizeY = _panelRectTrans->SizeDelta().y;
    _resetButtonRect = _resetButton ? dynamic_cast<Aeon::RectTransform*>(&_resetButton->GetTransform()) : nullptr;
    if (_resetButtonRect) _resetButtonDefaultPosY = _resetButtonRect->AnchoredPosition().y;
}

// Writes both the reset and the normal layout in full, so a window reused for another entity does
// not keep the earlier one. The vertical values change; each x is read back and kept.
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

// A timer left running would hide an effect that had been started again since.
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
        // A second upgrade may come while the first effect still plays. Its old timer would hide
        // the restarted effect too early, so it is killed before the new one is set for the full
        // duration.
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

// The buttons are bound after the services have been resolved, so a click cannot reach a handler
// that still lacks them.
Aeon::Async::Task UIUpgradeWindow::SetUp() {
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    _vibrations = co_await Modules::All.ResolveAsync<CVibrationsManager>();
    auto& life = LifetimeDisposables();
    if (_resetButton) life.Add(_resetButton->OnClick().Subscribe([this] { OnResetButtonClick(); }));
    if (_backButton) life.Add(_backButton->OnClick().Subscribe([this] { ManualHide(); }));
    if (_upgradeButton) life.Add(_upgradeButton->OnClick().Subscribe([this] { OnUpgradeButtonClick(); }));
    CaptureLayout();
}

// Puts the flag back to false, so an entity that was refused does not go on counting as being in a
// window.
void UIUpgradeWindow::RefuseEntity(Aeon::Rx::ReactiveProperty<bool>* inWindow) {
    Aeon::Log::Warning(std::string(WindowName()) + ": asked to open without a " + EntityKind() +
                       " that has its tables");
    if (inWindow) inWindow->SetValue(false);
}

void UIUpgradeWindow::ShowEntity(const std::string& nameKey, const std::string& descriptionKey) {
    if (_nameText) _nameText->SetText(Managers::MLocalize::Table().Get(nameKey));
    if (_descriptionText) _descriptionText->SetText(Managers::MLocalize::Table().Get(descriptionKey));
    OpenOrShowAgain();
    if (_openFx) _openFx->StartFx();
}

void UIUpgradeWindow::OnShowEnd() {
    if (!HasEntity() || !_userData) return;
    // Cleared at each opening, so that closing without an upgrade to show plays nothing in the
    // world.
    _playUpgradeFx = false;
    ResetEffects();
    SetShown(_upgradedToMaxMark, EntityLevel().Value() >= LevelCount());
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::WindowOpening);

    auto& show = ButtonBindings();
    // Subscribing reports the current value at once, so these two lines also fill the window. The
    // stage comes first and builds the preview; the level may then close the window, which is why
    // the entity is tested again below.
    show.Add(EntityPrestige().Subscribe([this](const int&) { BindPreview(); }));
    show.Add(EntityLevel().Subscribe([this](const int& level) { OnLevelChanged(level); }));
    // At its top level an entity short of its last stage takes it at once and the window closes: nothing more
    // to bind then.
    if (HasEntity()) {
        show.Add(_userData->AllResourcesAmount.Subscribe([this](const double&) { EnoughResources(); }));
        BindShownDetails(show);
    }
    if (auto network = Modules::All.Resolve<Orvane::Common::Modules::Networking::CNetworkManager>())
        network->UpdateConnectionStatus.Execute();
}

// Runs for the level at opening and again after each upgrade. Below the top it shows the next
// level's terms; at the top it hides them and, if the last stage is still to come, sets it and
// closes.
void UIUpgradeWindow::OnLevelChanged(int level) {
    if (!HasEntity()) return;
    const int count = LevelCount();
    if (_currentLevelText) _currentLevelText->SetText(Localized("KEY_LEVEL") + " " + std::to_string(level));
    ShowLevelDetails();

    if (level < count) {
        if (level < 0) {
            Aeon::Log::Error(std::string(WindowName()) + ": level " + std::to_string(level) + " is outside the " +
                             EntityKind() + "'s table");
            return;
        }
        // The current level serves as the index of the next one. With 20 levels, level 19 passes
        // 19, and at level 20 the other branch passes 19 again, so the index stays below the
        // count.
        const LevelTerms next = SelectNextLevel(level);
        if (_requiredLevelText)
            _requiredLevelText->SetText(Localized("KEY_LEVEL") + " " + std::to_string(next.requiredLevel));
        // Either the requirement or the price is shown: a player at level 4 facing a required
        // level of 6 sees the requirement, and at 6 the price takes its place.
        const bool needsLevel = _userData->Level.Value() < next.requiredLevel;
        SetShown(_requiredLevelHolder, needsLevel);
        SetShown(_priceHolder, !needsLevel);
        if (_upgradePriceText) _upgradePriceText->SetText(App::FormatFloat(next.price));
    } else {
        SetShown(_requiredLevelHolder, false);
        SetShown(_priceHolder, false);
        SelectNextLevel(count - 1);
        // The top level is the last stage as well: the entity shows it at once, in the world.
        if (EntityPrestige().Value() < 5) {
            EntityPrestige().SetValue(5);
            // Must be set before ManualHide, which reads it to play the effect in the world and
            // then clears it. ManualHide also lets the entity go, so the method returns without
            // the checks below.
            _playUpgradeFx = true;
            ManualHide();
            return;
        }
    }
    CheckPrestige(level);
    EnoughResources();
}

// The match is exact: stage 2 offers the reset at level 10, but not at 9 or 11. From stage 4 on
// there is no offer.
void UIUpgradeWindow::CheckPrestige(int civLvl) {
    if (!HasEntity()) return;
    const int prestige = EntityPrestige().Value();
    const bool reset =
        (prestige == 1 && civLvl == 5) || (prestige == 2 && civLvl == 10) || (prestige == 3 && civLvl == 15);
    ApplyStageLayout(reset);
    if (reset) EnoughResources();
}

// Sets the upgrade button and the marker as well as giving the answer, so it is called again
// whenever the resources or the level change. Without an entity or terms it disables the button
// and returns false.
bool UIUpgradeWindow::EnoughResources() {
    const std::optional<LevelTerms> next = NextLevelTerms();
    if (!next || !HasEntity()) {
        Aeon::Log::Warning(std::string(WindowName()) + ". EnoughResources. NextLevelData: " +
                           (next ? App::FormatFloat(next->price) : "null") + ", " + DescribeEntity());
        if (_upgradeButton) _upgradeButton->SetInteractable(false);
        return false;
    }
    const bool belowTop = EntityLevel().Value() < LevelCount();
    const bool result = _userData->AllResourcesAmount.Value() >= next->price &&
                        _userData->Level.Value() >= next->requiredLevel && belowTop;
    if (_upgradeButton) _upgradeButton->SetInteractable(result);
    // The marker appears for any refusal below the top, including one where the required level is
    // missing and not the resources. At the top it depends on _noResourcesMarkerAtTop.
    SetShown(_noResourcesGo, !result && (belowTop || _noResourcesMarkerAtTop));
    return result;
}

// Checks again at the click and does not rely on the button's state. With 120 resources, level 3
// and a price of 50, the balance drops to 70 and the level becomes 4.
void UIUpgradeWindow::OnUpgradeButtonClick() {
    if (!EnoughResources()) return;
    // Held apart from the window: raising the level may close it.
    Aeon::Rx::ReactiveProperty<int>& entityLevel = EntityLevel();
    // Copied before the level is raised, because the level binding then selects the terms of the
    // level after. The value is present, since EnoughResources returns false without it.
    const LevelTerms next = *NextLevelTerms();
    const int level = entityLevel.Value();
    TrackUpgrade(level + 1);
    if (!Charge(*_userData, next.price)) return;
    // The level binding runs again at once; at the top it closes the window.
    entityLevel.SetValue(level + 1);
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::UpgradeButtonClick);
    if (_vibrations) _vibrations->PlayVibration.Execute(3);
    PlayUpgradeEffects();
}

void UIUpgradeWindow::AdvanceStage() {
    if (!HasEntity()) return;
    // Called while the property still holds the old stage.
    TrackStageAdvance();
    EntityPrestige().SetValue(EntityPrestige().Value() + 1);
    // Free, so nothing is spent that would save it: the advance is kept at once all the same.
    if (_userData) _userData->SaveSoon.Execute();
    // Set before ManualHide for the same reason as at the top level: the world effect depends on
    // it.
    _playUpgradeFx = true;
    ManualHide();
}

void UIUpgradeWindow::ManualHide() {
    // Taken before the back key: closing the window lets the entity go.
    Aeon::Rx::ReactiveProperty<bool>* inWindow = InWindowFlag();
    Components::EntityView* view = inWindow ? EntityWorldView() : nullptr;
    // The order matters here: the preview goes first, then the back key closes the window, and the
    // effect and sound follow once it has been asked to close. The flag is cleared through the
    // pointer taken above.
    DestroyPreview();
    if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
    if (inWindow && _playUpgradeFx) {
        if (view) view->PlayUpgradeFx();
        if (_sound) _sound->PlaySoundOnce.Execute(Sounds::BuildingUnlocked);
    }
    _playUpgradeFx = false;
    if (inWindow) inWindow->SetValue(false);
    ForgetEntity();
}

// Lets the entity go without executing the back key or playing an effect. The flag's pointer is
// fetched before ForgetEntity, after which the entity can no longer be asked for it.
void UIUpgradeWindow::ReleaseEntity() {
    DestroyPreview();
    Aeon::Rx::ReactiveProperty<bool>* inWindow = InWindowFlag();
    ForgetEntity();
    if (inWindow) inWindow->SetValue(false);
}

void UIUpgradeWindow::OnHideBegin() {
    if (_openFx) _openFx->CancelFx();
}

// Runs again at every stage change, so the old preview is destroyed before anything can fail.
// After a failure no preview is left and the background keeps its last colours.
void UIUpgradeWindow::BindPreview() {
    DestroyPreview();
    if (!HasEntity() || !_config || !_backImage) return;
    const std::string* previewTemplate = PreviewTemplate();
    if (!previewTemplate) {
        Aeon::Log::Warning("Can't load preview for " + PreviewName() + ". Check refs on view config!");
        return;
    }
    std::string error;
    _preview = UIPreview::Create(*previewTemplate, _backImage->GameObject(), error);
    if (!_preview) {
        Aeon::Log::Warning("Can't load preview for " + PreviewName() + ". Check refs on view config! (" + error + ")");
        return;
    }
    // The stage is bound before the tint, which reads its background and text colours from the
    // preview.
    _preview->BindPreview(EntityPrestige().Value(), true);
    TintWithPreview(_descriptionText);
}

} // namespace Tessel::Aeonfold::UI
