#include "game/data/GameData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void GameData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    WriteValueMember(writer, "PlayerNameRx", PlayerNameRx);
    WriteValueMember(writer, "ExperienceRx", ExperienceRx);
    WriteValueMember(writer, "LevelRx", LevelRx);
    WriteValueMember(writer, "LastOpenedCivRx", LastOpenedCivRx);
    WriteValueMember(writer, "AllResourcesAmountRx", AllResourcesAmountRx);
    WriteValueMember(writer, "ViewedPrivacyNoticeRx", ViewedPrivacyNoticeRx);
    WriteValueMember(writer, "LastPlayTimeRx", LastPlayTimeRx);
    WriteRecordsMember(writer, "CivilizationsRx", CivilizationsRx);
    WriteRecordsMember(writer, "BuildingsRx", BuildingsRx);
    WriteRecordsMember(writer, "HousesRx", HousesRx);
    WriteRecordsMember(writer, "HumansRx", HumansRx);
    WriteValueMember(writer, "AppVersion", AppVersion);
    WriteValueMember(writer, "UnfocusedBonusTimeRx", UnfocusedBonusTimeRx);
    WriteValueMember(writer, "BonusTimerLeftRx", BonusTimerLeftRx);
    writer.Key("TutorialDataRx").BeginObject().Key("Value");
    if (const std::shared_ptr<TutorialData>& tutorial = TutorialDataRx.Value()) {
        tutorial->Write(writer);
    } else {
        writer.Null();
    }
    writer.EndObject();
    WriteValueMember(writer, "LastPlayWallTimeRx", LastPlayWallTimeRx);
    WriteValueMember(writer, "LastPlayBootIdRx", LastPlayBootIdRx);
    WriteValueMember(writer, "UnclaimedOfflineBonusRx", UnclaimedOfflineBonusRx);
    WriteValueMember(writer, "UnclaimedStormRewardRx", UnclaimedStormRewardRx);
    writer.EndObject();
}

void GameData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Value(record, "PlayerNameRx", PlayerNameRx);
    reader.Value(record, "ExperienceRx", ExperienceRx);
    reader.Value(record, "LevelRx", LevelRx);
    reader.Value(record, "LastOpenedCivRx", LastOpenedCivRx);
    reader.Value(record, "AllResourcesAmountRx", AllResourcesAmountRx);
    reader.Value(record, "ViewedPrivacyNoticeRx", ViewedPrivacyNoticeRx);
    reader.Value(record, "LastPlayTimeRx", LastPlayTimeRx);
    reader.Records(record, "CivilizationsRx", CivilizationsRx);
    reader.Records(record, "BuildingsRx", BuildingsRx);
    reader.Records(record, "HousesRx", HousesRx);
    reader.Records(record, "HumansRx", HumansRx);
    // AppVersion is written for the text's shape only; what a save holds there is never taken back.
    reader.Value(record, "UnfocusedBonusTimeRx", UnfocusedBonusTimeRx);
    reader.Value(record, "BonusTimerLeftRx", BonusTimerLeftRx);
    reader.RecordValue(record, "TutorialDataRx", TutorialDataRx);
    reader.Value(record, "LastPlayWallTimeRx", LastPlayWallTimeRx);
    reader.Value(record, "LastPlayBootIdRx", LastPlayBootIdRx);
    reader.Value(record, "UnclaimedOfflineBonusRx", UnclaimedOfflineBonusRx);
    reader.Value(record, "UnclaimedStormRewardRx", UnclaimedStormRewardRx);
}

} // namespace Tessel::Aeonfold::Data
