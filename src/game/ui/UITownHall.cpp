/*
 * Supplies the shared upgrade window with a civilization as its subject. Open checks and stores
 * the tapped civilization and hands its text keys to ShowEntity; the overrides below then answer
 * the base class's questions about level, prestige, price and preview from that one pointer.
 * ForgetEntity clears it. Several overrides use the pointer unchecked and may be called only while
 * HasEntity is true.
 */
#include "game/ui/UITownHall.h"

#include "framework/extensions/ContractExtension.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

using Analytics::GamepulseHelper;
using Analytics::StatbeamHelper;
using Components::CivilizationInfo;
using Orvane::Common::Extensions::ContractExtension;

void UITownHall::Fields(Aeon::FieldBinder& f) {
    UIUpgradeWindow::Fields(f);
    f("_townHallNameText", _nameText);
    f("_townHallDescriptionText", _descriptionText);
    f("_requiredLevelText", _requiredLevelText);
    f("_speedText", _speedText);
}

std::shared_ptr<Orvane::Common::Contract<>> UITownHall::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUITownHall>(this, "");
    return _contract;
}

void UITownHall::OnZoneLoaded() {
    GetContract();
    LifetimeDisposables().Add(_contract->Open.Subscribe([this](CivilizationInfo* const& info) { Open(info); }));
    BindContract(*_contract);
}

void UITownHall::Open(CivilizationInfo* cInfo) {
    // A town hall without a config is refused before anything is stored, so the civilization held
    // so far stays. Its flag is passed along when there is one to pass.
    if (!cInfo || !cInfo->Config()) {
        RefuseEntity(cInfo ? &cInfo->InTownHall : nullptr);
        return;
    }
    // When one town hall follows another directly, the old one's flag is lowered here, since after
    // the next line the window no longer knows it. Opening the same one again leaves its flag
    // alone.
    if (_civilization && _civilization != cInfo) _civilization->InTownHall.SetValue(false);
    _civilization = cInfo;
    ShowEntity(cInfo->Config()->MainBuildingLocalizationKey(),
               cInfo->Config()->MainBuildingDescriptionLocalizationKey());
}

void UITownHall::OnShowEnd() {
    // Taken before the base class runs, so the tracking below goes by what the window held when
    // its opening ended.
    const bool shown = _civilization && _userData;
    UIUpgradeWindow::OnShowEnd();
    // Sent at each such opening while the player is at level 1, not just the first.
    if (shown && _userData->Level.Value() == 1) GamepulseHelper::Track::Player1LevelOpenCave();
}

void UITownHall::BindShownDetails(Aeon::Rx::CompositeDisposable& show) {
    // The speed can change while the window is open, for instance with a level, and the text then
    // follows.
    show.Add(_civilization->MoveSpeedMultiplier.Subscribe([this](const float& speed) { ShowSpeed(speed); }));
}

void UITownHall::ShowSpeed(float speed) {
    if (_speedText) _speedText->SetText(Managers::MLocalize::Table().Get("KEY_SPEED") + " " + GeneralFormat(speed));
}

void UITownHall::OnResetButtonClick() {
    ResetTownHall();
}

void UITownHall::ResetTownHall() {
    AdvanceStage();
}

// A reference to the civilization's own property, so what the base class writes or subscribes to
// is the real level. It has no way to say "none", unlike InWindowFlag.
Aeon::Rx::ReactiveProperty<int>& UITownHall::EntityLevel() const {
    return _civilization->Level;
}

Aeon::Rx::ReactiveProperty<int>& UITownHall::EntityPrestige() const {
    return _civilization->Prestige;
}

Aeon::Rx::ReactiveProperty<bool>* UITownHall::InWindowFlag() const {
    return _civilization ? &_civilization->InTownHall : nullptr;
}

Components::EntityView* UITownHall::EntityWorldView() const {
    return _civilization ? _civilization->View() : nullptr;
}

void UITownHall::ForgetEntity() {
    // Both go together: the next level's data belongs to the config of the civilization being
    // dropped.
    _civilization = nullptr;
    _nextLevelData = nullptr;
}

int UITownHall::LevelCount() const {
    return _civilization && _civilization->Config() ? static_cast<int>(_civilization->Config()->LevelData().size()) : 0;
}

// Keeps the entry for NextLevelTerms as well as returning its terms. With 15 levels, index 14
// picks the last entry; 15 or -1 picks none and returns default terms.
UIUpgradeWindow::LevelTerms UITownHall::SelectNextLevel(int index) {
    const auto& levels = _civilization->Config()->LevelData();
    // This is the address of an entry and not a copy, so the list must stay in place while it is
    // held.
    _nextLevelData =
        index >= 0 && index < static_cast<int>(levels.size()) ? &levels[static_cast<size_t>(index)] : nullptr;
    return NextLevelTerms().value_or(LevelTerms{});
}

std::optional<UIUpgradeWindow::LevelTerms> UITownHall::NextLevelTerms() const {
    // An empty result tells "no next level" apart from a level with real terms, which the default
    // terms of SelectNextLevel cannot.
    if (!_nextLevelData) return std::nullopt;
    return LevelTerms{_nextLevelData->price, _nextLevelData->requiredLevel};
}

// Copes with a missing civilization, so it can be used in messages at any time.
std::string UITownHall::DescribeEntity() const {
    return "Civ: " + (_civilization ? std::string(NameOf(_civilization->CivilizationType())) : std::string("null"));
}

int UITownHall::OrderNumber() const {
    return _civilization && _civilization->Config() ? _civilization->Config()->OrderNumber() : 0;
}

void UITownHall::TrackUpgrade(int nextLevel) {
    // Read once, so both services get the same number; it is 0 without a civilization or its
    // config.
    const int order = OrderNumber();
    GamepulseHelper::Track::UpgradeMainBuilding(order, nextLevel);
    StatbeamHelper::Track::UpgradeBuilding(order);
}

void UITownHall::TrackStageAdvance() {
    const int order = OrderNumber();
    GamepulseHelper::Track::ResetMainBuilding(order, false);
    StatbeamHelper::Track::ResetBuilding(order);
}

const std::string* UITownHall::PreviewTemplate() const {
    const auto* entry = _config->ViewConfig().FindTownHallPreview(_civilization->CivilizationType());
    // Null when this civilization type has no preview entry. Otherwise it points into the entry
    // itself, so the caller must not keep it longer than the config.
    return entry ? &entry->Template : nullptr;
}

std::string UITownHall::PreviewName() const {
    return std::string(NameOf(_civilization->CivilizationType()));
}

} // namespace Tessel::Aeonfold::UI
