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

// The saved state of one bought house, identified by its civilization and its place.
class HouseData {
public:
    Aeon::Rx::ReactiveProperty<Civilizations> CivilizationTypeRx;
    Aeon::Rx::ReactiveProperty<Houses> HouseTypeRx;
    Aeon::Rx::ReactiveProperty<int> LevelRx;

    void Write(Aeon::Json::JsonWriter& writer) const;
    void Read(const nlohmann::json& record, RecordReader& reader);
    // False when the text is not read whole; see RecordStream.
    bool Read(RecordStream& in);
};

} // namespace Tessel::Aeonfold::Data
