/*
 * Writes the whole progress record as one JSON object and fills it again from a parsed document or
 * straight from the text. Plain values go through the shared value helpers, while the four
 * collections and the tutorial record call Write and Read of their own record types, so one call
 * here walks the whole tree. A new field has to be added to the writer and to both readers to
 * survive a save and a load.
 */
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
    // The collections are bare arrays without the {"Value": x} wrapper around the other members,
    // so they need Records on the reading side, not Value.
    WriteRecordsMember(writer, "CivilizationsRx", CivilizationsRx);
    WriteRecordsMember(writer, "BuildingsRx", BuildingsRx);
    WriteRecordsMember(writer, "HousesRx", HousesRx);
    WriteRecordsMember(writer, "HumansRx", HumansRx);
    WriteValueMember(writer, "AppVersion", AppVersion);
    WriteValueMember(writer, "UnfocusedBonusTimeRx", UnfocusedBonusTimeRx);
    WriteValueMember(writer, "BonusTimerLeftRx", BonusTimerLeftRx);
    // The wrapper is spelled out by hand because WriteJsonValue has no overload for a pointer to a
    // record. The result is {"Value": {...}} or {"Value": null}, the two shapes RecordValue reads.
    writer.Key("TutorialDataRx").BeginObject().Key("Value");
    if (const std::shared_ptr<TutorialData>& tutorial = TutorialDataRx.Value()) {
        tutorial->Write(writer);
    } else {
        writer.Null();
    }
    // Closes the wrapper opened after the key, not the whole record, which goes on below.
    writer.EndObject();
    WriteValueMember(writer, "LastPlayWallTimeRx", LastPlayWallTimeRx);
    WriteValueMember(writer, "LastPlayBootIdRx", LastPlayBootIdRx);
    WriteValueMember(writer, "UnclaimedOfflineBonusRx", UnclaimedOfflineBonusRx);
    WriteValueMember(writer, "UnclaimedStormRewardRx", UnclaimedStormRewardRx);
    writer.EndObject();
}

// Meant for a freshly made object: members missing from the document leave their fields alone and
// the collections are appended to, so reading twice into the same object would double its entries.
void GameData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Value(record, "PlayerNameRx", PlayerNameRx);
    reader.Value(record, "ExperienceRx", ExperienceRx);
    reader.Value(record, "LevelRx", LevelRx);
    reader.Value(record, "LastOpenedCivRx", LastOpenedCivRx);
    reader.Value(record, "AllResourcesAmountRx", AllResourcesAmountRx);
    reader.Value(record, "ViewedPrivacyNoticeRx", ViewedPrivacyNoticeRx);
    reader.Value(record, "LastPlayTimeRx", LastPlayTimeRx);
    // A bad element costs only itself: in an array of three whose middle element is a number, the
    // first and third become entries and the middle one is noted as a wrong type at index 1.
    reader.Records(record, "CivilizationsRx", CivilizationsRx);
    reader.Records(record, "BuildingsRx", BuildingsRx);
    reader.Records(record, "HousesRx", HousesRx);
    reader.Records(record, "HumansRx", HumansRx);
    // AppVersion is written for the text's shape only; what a save holds there is never taken back.
    reader.Value(record, "UnfocusedBonusTimeRx", UnfocusedBonusTimeRx);
    reader.Value(record, "BonusTimerLeftRx", BonusTimerLeftRx);
    // A stored null clears the pointer, while a missing member leaves it as it was.
    reader.RecordValue(record, "TutorialDataRx", TutorialDataRx);
    reader.Value(record, "LastPlayWallTimeRx", LastPlayWallTimeRx);
    reader.Value(record, "LastPlayBootIdRx", LastPlayBootIdRx);
    reader.Value(record, "UnclaimedOfflineBonusRx", UnclaimedOfflineBonusRx);
    reader.Value(record, "UnclaimedStormRewardRx", UnclaimedStormRewardRx);
}

// Gives up at the first thing it cannot take, with earlier fields set and collections perhaps half
// filled, so after false the object must be dropped and the document read must start with a new
// one.
bool GameData::Read(RecordStream& in) {
    // AppVersion is written for the text's shape only: it is not among the fields read, so it is skipped.
    static constexpr std::string_view Fields[] = {"PlayerNameRx",
                                                  "ExperienceRx",
                                                  "LevelRx",
                                                  "LastOpenedCivRx",
                                                  "AllResourcesAmountRx",
                                                  "ViewedPrivacyNoticeRx",
                                                  "LastPlayTimeRx",
                                                  "CivilizationsRx",
                                                  "BuildingsRx",
                                                  "HousesRx",
                                                  "HumansRx",
                                                  "UnfocusedBonusTimeRx",
                                                  "BonusTimerLeftRx",
                                                  "TutorialDataRx",
                                                  "LastPlayWallTimeRx",
                                                  "LastPlayBootIdRx",
                                                  "UnclaimedOfflineBonusRx",
                                                  "UnclaimedStormRewardRx"};
    // Members keeps one bit per name in a 32-bit mask to catch repeats, so the list of 18 names
    // can grow to 32 before it stops compiling.
    return in.Members(Fields, [&](std::size_t field) {
        switch (field) {
        case 0:
            // Null empties this optional string, whereas null in a number or bool field, such as
            // ExperienceRx, leaves the field unchanged.
            return in.Value(PlayerNameRx);
        case 1:
            return in.Value(ExperienceRx);
        case 2:
            return in.Value(LevelRx);
        case 3:
            return in.Value(LastOpenedCivRx);
        case 4:
            return in.Value(AllResourcesAmountRx);
        case 5:
            return in.Value(ViewedPrivacyNoticeRx);
        case 6:
            return in.Value(LastPlayTimeRx);
        case 7:
            // A second "CivilizationsRx" in the text never gets this far, as Members gives up on a
            // repeated name, so the entries cannot be appended twice.
            return in.Records(CivilizationsRx);
        case 8:
            return in.Records(BuildingsRx);
        case 9:
            return in.Records(HousesRx);
        case 10:
            return in.Records(HumansRx);
        // From here on the index is one behind the written order, because AppVersion is written
        // after HumansRx but has no place in the array.
        case 11:
            return in.Value(UnfocusedBonusTimeRx);
        case 12:
            return in.Value(BonusTimerLeftRx);
        case 13:
            return in.RecordValue(TutorialDataRx);
        case 14:
            return in.Value(LastPlayWallTimeRx);
        case 15:
            return in.Value(LastPlayBootIdRx);
        case 16:
            return in.Value(UnclaimedOfflineBonusRx);
        // Takes index 17, the last name. When names are appended, this one needs a numbered case.
        default:
            return in.Value(UnclaimedStormRewardRx);
        }
    });
}

} // namespace Tessel::Aeonfold::Data
