#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Aeon::Json {
class JsonWriter;
}

namespace Tessel::Aeonfold::Data {

class RecordReader;
class RecordStream;

// Tutorial progress. Plain fields: the tutorial changes them in place, and the game record holds this object
// by reference, so a save writes whatever the tutorial has reached.
class TutorialData {
public:
    // The stage to resume at.
    int tutorialStage = 1;
    bool tutorialIsCompleted = false;
    // Numbers of the completed stages, in completion order; null until the tutorial makes a list. Shared, not
    // copied: once the tutorial has written its state here, its own list and this one are the same object, so
    // whatever the tutorial records afterwards is in the record without another copy.
    std::shared_ptr<std::vector<int>> completedStages;

    void Write(Aeon::Json::JsonWriter& writer) const;
    void Read(const nlohmann::json& record, RecordReader& reader);
    // False when the text is not read whole; see RecordStream.
    bool Read(RecordStream& in);
};

} // namespace Tessel::Aeonfold::Data
