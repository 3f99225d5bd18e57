/*
 * Turns the tutorial progress into a JSON object and back, with one reader for a parsed document
 * and one for a text stream. Write and both Reads spell out the same three keys, so a key renamed
 * in one of them no longer matches the others.
 */
#include "game/data/TutorialData.h"

#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

void TutorialData::Write(Aeon::Json::JsonWriter& writer) const {
    writer.BeginObject();
    writer.Key("tutorialStage").Int(tutorialStage);
    writer.Key("tutorialIsCompleted").Bool(tutorialIsCompleted);
    writer.Key("completedStages");
    // A missing list is written as null and a list without entries as [], so the saved text keeps
    // the two apart.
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

bool TutorialData::Read(RecordStream& in) {
    static constexpr std::string_view Fields[] = {"tutorialStage", "tutorialIsCompleted", "completedStages"};
    return in.Members(Fields, [&](std::size_t field) {
        switch (field) {
        case 0:
            return in.Plain(tutorialStage);
        case 1:
            return in.Plain(tutorialIsCompleted);
        default:
            return in.IntList(completedStages);
        }
    });
}

} // namespace Tessel::Aeonfold::Data
