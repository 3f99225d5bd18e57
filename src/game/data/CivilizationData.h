#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/rx/ReactiveProperty.h"
#include "game/Enums.h"

namespace Aeon::Json {
class JsonWriter;
}

namespace Tessel::Aeonfold::Data {

class RecordReader;
class RecordStream;

// The saved state of one civilization the player has met.
class CivilizationData {
public:
    Aeon::Rx::ReactiveProperty<Civilizations> CivilizationTypeRx;
    // Level of the civilization's town hall.
    Aeon::Rx::ReactiveProperty<int> LevelRx;
    // How many times the civilization has been reset for prestige; the first civilization starts with 1.
    Aeon::Rx::ReactiveProperty<int> PrestigeRx;

    void Write(Aeon::Json::JsonWriter& writer) const;
    void Read(const nlohmann::json& record, RecordReader& reader);
    // False when the text is not read whole; see RecordStream.
    bool Read(RecordStream& in);
};

} // namespace Tessel::Aeonfold::Data
