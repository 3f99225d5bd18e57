#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/rx/ReactiveProperty.h"

namespace Aeon::Json {
class JsonWriter;
}

namespace Tessel::Aeonfold::Data {

class RecordReader;
class RecordStream;

// The player's switches, saved under "SettingsData". Everything is on until the player turns it off.
class UserSettingsData {
public:
    Aeon::Rx::ReactiveProperty<bool> MusicRx{true};
    Aeon::Rx::ReactiveProperty<bool> SoundRx{true};
    Aeon::Rx::ReactiveProperty<bool> VibrationRx{true};

    void Write(Aeon::Json::JsonWriter& writer) const;
    void Read(const nlohmann::json& record, RecordReader& reader);
    // False when the text is not read whole; see RecordStream.
    bool Read(RecordStream& in);
};

} // namespace Tessel::Aeonfold::Data
