#include "game/data/TutorialData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void TutorialData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    writer.Key("tutorialStage").Int(tutorialStage);
    writer.Key("tutorialIsCompleted").Bool(tutorialIsCompleted);
    writer.Key("completedStages");
    if (completedStages) {
        writer.BeginArray();
        for (int stage : *completedStages) {
            writer.Int(stage);
        }
        writer.EndArray();
    } else {
        writer.Null();
    }
    writer.EndObject();
}

void TutorialData::Read(const nlohmann::json& record, RecordReader& reader) {
    reader.Plain(record, "tutorialStage", tutorialStage);
    reader.Plain(record, "tutorialIsCompleted", tutorialIsCompleted);
    reader.IntList(record, "completedStages", completedStages);
}

} // namespace Tessel::Aeonfold::Data
