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

} // namespace Tessel::Aeonfold::Data
