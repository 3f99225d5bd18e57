/*
 * Turns a building record into a JSON object and back. Both readers find members by name, so their
 * order in the text does not matter, but a name must be spelled the same in the writer, the
 * document reader and the stream reader: a member under another name is passed over and its field
 * keeps its default.
 */
#include "game/data/BuildingData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void BuildingData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    WriteValueMember(writer, "CivilizationTypeRx", CivilizationTypeRx);
    WriteValueMember(writer, "BuildingTypeRx", BuildingTypeRx);
    WriteValueMember(writer, "LevelRx", LevelRx);
    WriteValueMember(writer, "PrestigeRx", PrestigeRx);
    writer.EndObject();
}

void BuildingData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Value(record, "CivilizationTypeRx", CivilizationTypeRx);
    reader.Value(record, "BuildingTypeRx", BuildingTypeRx);
    reader.Value(record, "LevelRx", LevelRx);
    reader.Value(record, "PrestigeRx", PrestigeRx);
}

bool BuildingData::Read(RecordStream& in) {
    // The position in this array is the number the switch receives: "LevelRx" stands at 2 and is
    // read by case 2.
    static constexpr std::string_view Fields[] = {"CivilizationTypeRx", "BuildingTypeRx", "LevelRx", "PrestigeRx"};
    return in.Members(Fields, [&](std::size_t field) {
        switch (field) {
        case 0:
            return in.Value(CivilizationTypeRx);
        case 1:
            return in.Value(BuildingTypeRx);
        case 2:
            return in.Value(LevelRx);
        default:
            return in.Value(PrestigeRx);
        }
    });
}

} // namespace Tessel::Aeonfold::Data
