/*
 * Saves and restores a house record as a JSON object, with the same three member names in the
 * writer and in both readers.
 */
#include "game/data/HouseData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void HouseData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    WriteValueMember(writer, "CivilizationTypeRx", CivilizationTypeRx);
    WriteValueMember(writer, "HouseTypeRx", HouseTypeRx);
    WriteValueMember(writer, "LevelRx", LevelRx);
    writer.EndObject();
}

// A wrong type in one member does not stop the rest: the reader notes it, the field keeps its
// value and the next member is still read.
void HouseData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Value(record, "CivilizationTypeRx", CivilizationTypeRx);
    reader.Value(record, "HouseTypeRx", HouseTypeRx);
    reader.Value(record, "LevelRx", LevelRx);
}

bool HouseData::Read(RecordStream& in) {
    static constexpr std::string_view Fields[] = {"CivilizationTypeRx", "HouseTypeRx", "LevelRx"};
    // Here a field that returns false ends the read at once, leaving the later members unread.
    return in.Members(Fields, [&](std::size_t field) {
        switch (field) {
        case 0:
            return in.Value(CivilizationTypeRx);
        case 1:
            return in.Value(HouseTypeRx);
        default:
            return in.Value(LevelRx);
        }
    });
}

} // namespace Tessel::Aeonfold::Data
