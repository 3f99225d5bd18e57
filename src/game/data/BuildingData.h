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

// The saved state of one bought building, identified by its civilization and its place.
class BuildingData {
public:
    Aeon::Rx::ReactiveProperty<Civilizations> CivilizationTypeRx;
    Aeon::Rx::ReactiveProperty<Buildings> BuildingTypeRx;
    Aeon::Rx::ReactiveProperty<int> LevelRx;
    Aeon::Rx::ReactiveProperty<int> PrestigeRx;

    void Write(Aeon::Json::JsonWriter& writer) const;
    void Read(const nlohmann::json& record, RecordReader& reader);
    // False when the text is not read whole; see RecordStream.
    bool Read(RecordStream& in);
};

} // namespace Tessel::Aeonfold::Data
