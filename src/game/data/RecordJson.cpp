/*
 * Holds the parts of the document reader that are not templates: finding wrapped values, reading
 * integer lists and noting wrong types. The templates in the header push a step on the path before
 * they enter a nested record and pop it afterwards, which lets a note name the exact place.
 */
#include "game/data/RecordJson.h"

namespace Tessel::Aeonfold::Data {

namespace {

// For example, "HumansRx" with index 3 and then "LevelRx" with -1 give "HumansRx[3].LevelRx".
void AppendStep(std::string& path, std::string_view name, int index) {
    if (!path.empty()) {
        path += '.';
    }
    path += name;
    if (index >= 0) {
        path += '[';
        path += std::to_string(index);
        path += ']';
    }
}

} // namespace

void RecordReader::IntList(const nlohmann::json& record, std::string_view name,
                           std::shared_ptr<std::vector<int>>& field) {
    const nlohmann::json* array = Aeon::Json::FindMember(record, name);
    if (array == nullptr) {
        return;
    }
    if (array->is_null()) {
        field.reset();
        return;
    }
    if (!array->is_array()) {
        NoteWrongType(name);
        return;
    }
    // Filled aside and moved in at the end, so the list the field pointed to before is replaced,
    // not changed.
    auto numbers = std::make_shared<std::vector<int>>();
    numbers->reserve(array->size());
    int index = 0;
    for (const nlohmann::json& element : *array) {
        int number = 0;
        if (Aeon::Json::Read(element, number)) {
            numbers->push_back(number);
        } else {
            NoteWrongType(name, index);
        }
        // Counts left-out elements too, so a note gives the position in the stored array: [4, "x",
        // 6] yields 4 and 6 and notes index 1.
        ++index;
    }
    field = std::move(numbers);
}

const nlohmann::json* RecordReader::FindValue(const nlohmann::json& record, std::string_view name) {
    const nlohmann::json* member = Aeon::Json::FindMember(record, name);
    if (member == nullptr) {
        return nullptr;
    }
    if (!member->is_object()) {
        NoteWrongType(name);
        return nullptr;
    }
    return Aeon::Json::FindMember(*member, "Value");
}

void RecordReader::NoteWrongType(std::string_view name, int index) {
    ++_wrongTypeCount;
    if (_wrongTypeCount > 1) {
        return;
    }
    // The path is only spelled out once, for the first one, so that reading a sound save builds no strings.
    for (const Step& step : _path) {
        AppendStep(_firstWrongType, step.name, step.index);
    }
    AppendStep(_firstWrongType, name, index);
}

} // namespace Tessel::Aeonfold::Data
