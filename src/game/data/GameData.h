#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/data/BuildingData.h"
#include "game/data/CivilizationData.h"
#include "game/data/HouseData.h"
#include "game/data/HumanData.h"
#include "game/data/TutorialData.h"

namespace Aeon::Json {
class JsonWriter;
}

namespace Tessel::Aeonfold::Data {

class RecordReader;
class RecordStream;

// The whole progress of the player, saved under "GameData". It is a live object: the progress manager hands its
// values and collections out by reference and the world's systems change them while the game runs, so a save
// writes the record as it stands at that moment. The fields are written in this order.
class GameData {
public:
    // "Player" once the first-run defaults have been applied; null (or empty) means they have not been yet.
    Aeon::Rx::ReactiveProperty<std::optional<std::string>> PlayerNameRx;
    // The experience counter, in resources.
    Aeon::Rx::ReactiveProperty<double> ExperienceRx;
    Aeon::Rx::ReactiveProperty<int> LevelRx;
    // Order number of the civilization unlocked last; the camera starts there.
    Aeon::Rx::ReactiveProperty<int> LastOpenedCivRx;
    Aeon::Rx::ReactiveProperty<double> AllResourcesAmountRx;
    Aeon::Rx::ReactiveProperty<bool> ViewedPrivacyNoticeRx;
    // The offline-earnings clock at the last save, in whole seconds.
    Aeon::Rx::ReactiveProperty<float> LastPlayTimeRx;
    // One entry per civilization met, building, house and human bought, in the order they were added.
    Aeon::Rx::ReactiveCollection<std::shared_ptr<CivilizationData>> CivilizationsRx;
    Aeon::Rx::ReactiveCollection<std::shared_ptr<BuildingData>> BuildingsRx;
    Aeon::Rx::ReactiveCollection<std::shared_ptr<HouseData>> HousesRx;
    Aeon::Rx::ReactiveCollection<std::shared_ptr<HumanData>> HumansRx;
    // Written, as null, and never read back.
    Aeon::Rx::ReactiveProperty<std::optional<std::string>> AppVersion;
    // The clock at the last save if the double-income booster was running then, else 0.
    Aeon::Rx::ReactiveProperty<float> UnfocusedBonusTimeRx;
    // Seconds the double-income booster had left at the last save, 0 if it was not running.
    Aeon::Rx::ReactiveProperty<float> BonusTimerLeftRx;
    // Null until the first-run defaults put a fresh TutorialData in it.
    Aeon::Rx::ReactiveProperty<std::shared_ptr<TutorialData>> TutorialDataRx;
    // The wall clock (seconds since 1970) and the device's boot identifier at the last save, beside the boot clock
    // of LastPlayTimeRx: after a restart of the device the boot clock means nothing, and the time away is measured
    // on the wall clock instead. 0 and null in saves from before they were kept.
    Aeon::Rx::ReactiveProperty<double> LastPlayWallTimeRx;
    Aeon::Rx::ReactiveProperty<std::optional<std::string>> LastPlayBootIdRx;
    // Offline earnings that were offered and not claimed yet when the game was saved (it was quit or killed with
    // the window open): the next start offers them again, with whatever the new absence earned. The clock stamp
    // above has moved past the time they pay for, so that time is never paid twice.
    Aeon::Rx::ReactiveProperty<double> UnclaimedOfflineBonusRx;
    // A storm was blown away and its reward was not claimed yet when the game was saved: the next start pays it
    // plain.
    Aeon::Rx::ReactiveProperty<bool> UnclaimedStormRewardRx;

    void Write(Aeon::Json::JsonWriter& writer) const;
    void Read(const nlohmann::json& record, RecordReader& reader);
    // False when the text is not read whole; see RecordStream.
    bool Read(RecordStream& in);
};

} // namespace Tessel::Aeonfold::Data
