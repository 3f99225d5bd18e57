/*
 * Saves and restores a human record as a JSON object. The type, civilization and house are stored
 * as integers, and numbers without a named value are kept on loading, so they go back into the
 * next save unchanged.
 */
#include "game/data/HumanData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void HumanData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    WriteValueMember(writer, "HumanTypeRx", HumanTypeRx);
    WriteValueMember(writer, "CivilizationTypeRx", CivilizationTypeRx);
    WriteValueMember(writer, "HouseTypeRx", HouseTypeRx);
    WriteValueMember(writer, "LevelRx", LevelRx);
    writer.EndObject();
}

void HumanData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Value(record, "HumanTypeRx", HumanTypeRx);
    reader.Value(record, "CivilizationTypeRx", CivilizationTypeRx);
    reader.Value(record, "HouseTypeRx", HouseTypeRx);
    reader.Value(record, "LevelRx", LevelRx);
}

bool HumanData::Read(RecordStream& in) {
    // The order here only ties names to case numbers; the text may hold the members in another
    // order. A repeated "HumanTypeRx" makes the read return false.
    static constexpr std::string_view Fields[] = {"HumanTypeRx", "CivilizationTypeRx", "HouseTypeRx", "LevelRx"};
    return in.Members(Fields, [&](std::size_t field) {
        switch (field) {
        case 0:
            return in.Value(HumanTypeRx);
        case 1:
            return in.Value(CivilizationTypeRx);
        case 2:
            return in.Value(HouseTypeRx);
        default:
            return in.Value(LevelRx);
        }
    });
}

} // namespace Tessel::Aeonfold::Data
