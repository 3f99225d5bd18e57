/*
 * Saves and restores a civilization record as a JSON object. Loading either looks members up in a
 * parsed document or pulls them from the text as it comes, and both ways must know the same names
 * to give the same record.
 */
#include "game/data/CivilizationData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void CivilizationData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    WriteValueMember(writer, "CivilizationTypeRx", CivilizationTypeRx);
    WriteValueMember(writer, "LevelRx", LevelRx);
    WriteValueMember(writer, "PrestigeRx", PrestigeRx);
    writer.EndObject();
}

void CivilizationData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Value(record, "CivilizationTypeRx", CivilizationTypeRx);
    reader.Value(record, "LevelRx", LevelRx);
    reader.Value(record, "PrestigeRx", PrestigeRx);
}

bool CivilizationData::Read(RecordStream& in) {
    static constexpr std::string_view Fields[] = {"CivilizationTypeRx", "LevelRx", "PrestigeRx"};
    // Index 2, "PrestigeRx", falls to the default. A name added to the array needs its own case,
    // or its value would land in PrestigeRx too.
    return in.Members(Fields, [&](std::size_t field) {
        switch (field) {
        case 0:
            return in.Value(CivilizationTypeRx);
        case 1:
            return in.Value(LevelRx);
        default:
            return in.Value(PrestigeRx);
        }
    });
}

} // namespace Tessel::Aeonfold::Data
