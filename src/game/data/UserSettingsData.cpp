/*
 * Writes the three switches as one JSON object and reads them back, either from a parsed document
 * or from a text stream. The key names are repeated in each method and must stay the same in all
 * of them.
 */
#include "game/data/UserSettingsData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void UserSettingsData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    WriteValueMember(writer, "MusicRx", MusicRx);
    WriteValueMember(writer, "SoundRx", SoundRx);
    WriteValueMember(writer, "VibrationRx", VibrationRx);
    writer.EndObject();
}

void UserSettingsData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Value(record, "MusicRx", MusicRx);
    reader.Value(record, "SoundRx", SoundRx);
    reader.Value(record, "VibrationRx", VibrationRx);
}

bool UserSettingsData::Read(RecordStream& in) {
    // The switch below goes by position in this list: VibrationRx, at index 2, is taken by the
    // default branch, so a name added at the end needs a case of its own or it would be read into
    // VibrationRx.
    static constexpr std::string_view Fields[] = {"MusicRx", "SoundRx", "VibrationRx"};
    return in.Members(Fields, [&](std::size_t field) {
        switch (field) {
        case 0:
            return in.Value(MusicRx);
        case 1:
            return in.Value(SoundRx);
        default:
            return in.Value(VibrationRx);
        }
    });
}

} // namespace Tessel::Aeonfold::Data
