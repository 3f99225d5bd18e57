#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"
#include "game/configs/CommonLevelData.h"
#include "game/data/GameData.h"
#include "game/data/UserSettingsData.h"

namespace Tessel::Aeonfold {

// The player's progress: the only way other parts read or change resources, experience and the level. The
// record's own values and collections are handed out by reference; the views follow them.
class CUserData : public Orvane::Common::Contract<CUserData> {
public:
    Aeon::Rx::ReactiveProperty<std::optional<std::string>>* PlayerName = nullptr;
    Aeon::Rx::ReadOnlyReactiveProperty<int> Level;
    Aeon::Rx::ReadOnlyReactiveProperty<int> LastOpenedCiv;
    Aeon::Rx::ReadOnlyReactiveProperty<double> Experience;
    Aeon::Rx::ReadOnlyReactiveProperty<double> AllResourcesAmount;
    Aeon::Rx::ReadOnlyReactiveProperty<float> LastPlayTime;
    Aeon::Rx::ReadOnlyReactiveProperty<float> UnfocusedBonusTime;
    Aeon::Rx::ReadOnlyReactiveProperty<float> BonusTimerLeft;
    // Offline earnings an earlier run offered and the player never claimed (see SettleTimeAway).
    Aeon::Rx::ReadOnlyReactiveProperty<double> UnclaimedOfflineBonus;
    Aeon::Rx::ReadOnlyReactiveProperty<std::shared_ptr<Data::TutorialData>> TutorialData;
    Aeon::Rx::ReactiveProperty<bool>* ViewedPrivacyNotice = nullptr;
    // The player level table, copied once at start-up.
    Aeon::Rx::ReactiveCollection<CommonLevelData> LevelsData;
    Aeon::Rx::ReactiveCollection<std::shared_ptr<Data::CivilizationData>>* Civilizations = nullptr;
    Aeon::Rx::ReactiveCollection<std::shared_ptr<Data::BuildingData>>* Buildings = nullptr;
    Aeon::Rx::ReactiveCollection<std::shared_ptr<Data::HouseData>>* Houses = nullptr;
    Aeon::Rx::ReactiveCollection<std::shared_ptr<Data::HumanData>>* Humans = nullptr;
    Aeon::Rx::ReactiveProperty<std::shared_ptr<Data::UserSettingsData>>* SettingsData = nullptr;
    Aeon::Rx::ReadOnlyReactiveProperty<bool> IsInitialized;

    Aeon::Rx::ReactiveCommand<> SaveData;
    // The progress changed in a way the player must not lose: save it at the next frame. Several requests in one
    // frame make one save, and the write is cheap (committed, not folded into the file), so every purchase, upgrade,
    // unlock, stage advance, claim and level-up is kept at once. SubtractResources, IncreaseLevel, AddStormBonus,
    // SetLastOpenedCiv and OfflineBonusClaimed do so themselves; what changes the progress without them (a free
    // stage advance, a house's free rise) executes it right after.
    Aeon::Rx::ReactiveCommand<> SaveSoon;
    // Resources that count towards experience (trips, taps).
    Aeon::Rx::ReactiveCommand<double> AddResources;
    Aeon::Rx::ReactiveCommand<double> AddResourcesWithoutExp;
    Aeon::Rx::ReactiveCommand<double> SubtractResources;
    // Raise the player level and pay the level-up bonus; true: the doubled reward is claimed.
    Aeon::Rx::ReactiveCommand<bool> IncreaseLevel;
    // Pay the storm reward; true: the doubled reward is claimed.
    Aeon::Rx::ReactiveCommand<bool> AddStormBonus;
    // A storm's reward is on offer: kept with the saved game until AddStormBonus pays it, so that a game that ends
    // before the claim pays it plain at the next start.
    Aeon::Rx::ReactiveCommand<> StormRewardOffered;
    // The order number of the civilization just unlocked.
    Aeon::Rx::ReactiveCommand<int> SetLastOpenedCiv;
    // The time away since the last start or pause is measured from the clock stamps of the last save, and a save
    // before it has been measured keeps those stamps, so that no early save (a purchase, the autosave, a pause, the
    // quit) takes the absence away. The offline earnings check executes SettleTimeAway once it has measured, with
    // the amount it now offers and the player has not claimed (0: none); that amount stays with the saved game
    // until OfflineBonusClaimed, executed by whoever paid it right after paying. The booster executes
    // BoosterTimeAwaySettled once it has settled its own time away.
    Aeon::Rx::ReactiveCommand<double> SettleTimeAway;
    Aeon::Rx::ReactiveCommand<> OfflineBonusClaimed;
    Aeon::Rx::ReactiveCommand<> BoosterTimeAwaySettled;
    Aeon::Rx::ReactiveCommand<> ResetGame;
    Aeon::Rx::ReactiveCommand<int> DevIncreaseLevel;
};

} // namespace Tessel::Aeonfold
