#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Aeon::Json {
class JsonWriter;
}

namespace Tessel::Aeonfold::Data {

class RecordReader;

// Tutorial progress. Plain fields: the tutorial changes them in place, and the game record holds this object
// by reference, so a save writes whatever the tutorial has reached.
class TutorialData {
public:
    // The stage to resume at.
    int tutorialStage = 1;
    bool tutorialIsCompleted = false;
    // Numbers of the completed stages; no list at all until the tutorial makes one.
    std::optional<std::vector<int>> completedStages;

    void Write(Aeon::Json::JsonWriter& writer) const;
    void Read(const nlohmann::json& record, RecordReader& reader);
};

} // namespace Tessel::Aeonfold::Data
