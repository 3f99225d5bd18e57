#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"
#include "engine/json/JsonWriter.h"
#include "engine/json/PullReader.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

// How the saved records become text and back. A record is a JSON object of its fields in declaration order; an
// observable value is stored as {"Value": x}; a collection as an array of record objects; enumerations as their
// integer values.
namespace Tessel::Aeonfold::Data {

// One plain value.
inline void WriteJsonValue(Aeon::Json::JsonWriter& writer, bool value) {
    writer.Bool(value);
}
inline void WriteJsonValue(Aeon::Json::JsonWriter& writer, int value) {
    writer.Int(value);
}
inline void WriteJsonValue(Aeon::Json::JsonWriter& writer, float value) {
    writer.Float(value);
}
inline void WriteJsonValue(Aeon::Json::JsonWriter& writer, double value) {
    writer.Double(value);
}
inline void WriteJsonValue(Aeon::Json::JsonWriter& writer, const std::optional<std::string>& value) {
    if (value) {
        writer.String(*value);
    } else {
        writer.Null();
    }
}
template <class E>
requires std::is_enum_v<E>
void WriteJsonValue(Aeon::Json::JsonWriter& writer, E value) {
    writer.Int(static_cast<std::underlying_type_t<E>>(value));
}

// The member name holding the observable value field, as {"Value": x}.
template <class T>
void WriteValueMember(Aeon::Json::JsonWriter& writer, std::string_view name,
                      const Aeon::Rx::ReactiveProperty<T>& field) {
    writer.Key(name).BeginObject().Key("Value");
    WriteJsonValue(writer, field.Value());
    writer.EndObject();
}

// The member name holding a collection of records, in collection order. An empty slot (which the game never
// makes) is written as null so that the text stays readable; reading skips it.
template <class Record>
void WriteRecordsMember(Aeon::Json::JsonWriter& writer, std::string_view name,
                        const Aeon::Rx::ReactiveCollection<std::shared_ptr<Record>>& collection) {
    writer.Key(name).BeginArray();
    for (const std::shared_ptr<Record>& record : collection) {
        if (record) {
            record->Write(writer);
        } else {
            writer.Null();
        }
    }
    writer.EndArray();
}

// One plain value from JSON; false, leaving out unchanged, when the value is of the wrong type for the field.
inline bool ReadJsonValue(const nlohmann::json& value, bool& out) {
    return Aeon::Json::Read(value, out);
}
inline bool ReadJsonValue(const nlohmann::json& value, int& out) {
    return Aeon::Json::Read(value, out);
}
inline bool ReadJsonValue(const nlohmann::json& value, float& out) {
    return Aeon::Json::Read(value, out);
}
inline bool ReadJsonValue(const nlohmann::json& value, double& out) {
    return Aeon::Json::Read(value, out);
}
inline bool ReadJsonValue(const nlohmann::json& value, std::optional<std::string>& out) {
    return Aeon::Json::Read(value, out);
}
// Any integer is taken, named value or not: a number this build does not know (a civilization added later) is
// kept as it is, so that the next save writes it back unchanged instead of turning it into another entry.
template <class E>
requires std::is_enum_v<E>
bool ReadJsonValue(const nlohmann::json& value, E& out) {
    int number = 0;
    if (!Aeon::Json::Read(value, number)) {
        return false;
    }
    out = static_cast<E>(number);
    return true;
}

// Reads one stored record member by member. A member the text lacks leaves the field as the constructor made it;
// a member the record does not have is never looked at; a member holding a value of the wrong type is left as it was
// and noted here, and the loader then treats the whole text as damaged.
class RecordReader {
public:
    // The observable value stored as {"Value": x} under name.
    template <class T>
    void Value(const nlohmann::json& record, std::string_view name, Aeon::Rx::ReactiveProperty<T>& field) {
        const nlohmann::json* value = FindValue(record, name);
        if (value == nullptr) {
            return;
        }
        // The writer stores a number that is not finite as null, so null in a number field reads as missing.
        if (value->is_null() && std::is_arithmetic_v<T>) {
            return;
        }
        T read = field.Value();
        if (!ReadJsonValue(*value, read)) {
            NoteWrongType(name);
            return;
        }
        field.SetValue(read);
    }

    // The observable value holding a nested record, or null, stored as {"Value": {...}} or {"Value": null}.
    template <class Record>
    void RecordValue(const nlohmann::json& record, std::string_view name,
                     Aeon::Rx::ReactiveProperty<std::shared_ptr<Record>>& field) {
        const nlohmann::json* value = FindValue(record, name);
        if (value == nullptr) {
            return;
        }
        if (value->is_null()) {
            field.SetValue(nullptr);
            return;
        }
        if (!value->is_object()) {
            NoteWrongType(name);
            return;
        }
        auto nested = std::make_shared<Record>();
        _path.push_back({name, -1});
        nested->Read(*value, *this);
        _path.pop_back();
        field.SetValue(nested);
    }

    // A plain field stored as the bare value under name.
    template <class T> void Plain(const nlohmann::json& record, std::string_view name, T& field) {
        const nlohmann::json* value = Aeon::Json::FindMember(record, name);
        if (value != nullptr && !ReadJsonValue(*value, field)) {
            NoteWrongType(name);
        }
    }

    // A list of int that may be null; a stored array becomes a new list. An element that is not an int is left out.
    void IntList(const nlohmann::json& record, std::string_view name, std::shared_ptr<std::vector<int>>& field);

    // A collection of records: the array's elements are appended in order. An element that is not an object is
    // left out.
    template <class Record>
    void Records(const nlohmann::json& record, std::string_view name,
                 Aeon::Rx::ReactiveCollection<std::shared_ptr<Record>>& collection) {
        const nlohmann::json* array = Aeon::Json::FindMember(record, name);
        if (array == nullptr) {
            return;
        }
        if (!array->is_array()) {
            NoteWrongType(name);
            return;
        }
        int index = 0;
        for (const nlohmann::json& element : *array) {
            if (!element.is_object()) {
                NoteWrongType(name, index++);
                continue;
            }
            auto entry = std::make_shared<Record>();
            _path.push_back({name, index++});
            entry->Read(element, *this);
            _path.pop_back();
            collection.Add(std::move(entry));
        }
    }

    // How many members were left at their defaults because they held a value of the wrong type.
    int WrongTypeCount() const { return _wrongTypeCount; }
    // The first of them, as a path from the record ("HumansRx[3].LevelRx"); empty when there was none.
    const std::string& FirstWrongType() const { return _firstWrongType; }

private:
    struct Step {
        std::string_view name;
        int index; // -1 when the step is not an element of an array
    };

    // The "Value" inside the member name; nullptr when either is missing (a wrapper that is not an object is
    // noted as a wrong type).
    const nlohmann::json* FindValue(const nlohmann::json& record, std::string_view name);
    void NoteWrongType(std::string_view name, int index = -1);

    std::vector<Step> _path;
    int _wrongTypeCount = 0;
    std::string _firstWrongType;
};

// Reads one stored record straight from its text into the record's fields, without building a document. It takes
// only texts that are sound records: at anything a document read would judge differently or complain about (a
// syntax error, a member of the wrong type, a member given twice, a text beyond the limits, a number a parser might
// take otherwise) it gives up, and the loader reads that text as a document instead, which gives every kind of
// damage its one diagnosis. What it takes, it reads exactly as the document read does: a member the text lacks
// leaves the field as the constructor made it, a member the record does not have is skipped (checked, not read),
// null in a number field is a missing value, and collections are appended to in the text's order.
class RecordStream {
public:
    RecordStream(std::string_view text, int maxDepth) : _in(text, maxDepth) {}

    // The whole text into record: true when it was read whole; false when the reader gave up, leaving record
    // partly filled, to be dropped.
    template <class Record> bool ReadRoot(Record& record) {
        return _in.Peek() == Aeon::Json::Token::Object && record.Read(*this) && _in.AtEnd();
    }

    // The members of the object that comes next. onField(index) reads the value of the member named names[index];
    // members of other names are skipped. A name given twice gives up: a document keeps only its last value.
    template <std::size_t N, class OnField> bool Members(const std::string_view (&names)[N], OnField&& onField) {
        static_assert(N <= 32, "one bit per field");
        if (!_in.BeginObject()) {
            return false;
        }
        std::uint32_t seen = 0;
        std::string_view key;
        while (_in.NextMember(key)) {
            std::size_t field = 0;
            while (field < N && names[field] != key) {
                ++field;
            }
            if (field == N) {
                if (!_in.Skip()) {
                    return false;
                }
                continue;
            }
            const std::uint32_t bit = std::uint32_t{1} << field;
            if ((seen & bit) != 0) {
                return false;
            }
            seen |= bit;
            if (!onField(field)) {
                return false;
            }
        }
        return !_in.Failed();
    }

    // The observable value stored as {"Value": x}.
    template <class T> bool Value(Aeon::Rx::ReactiveProperty<T>& field) {
        return Members(ValueMember, [&](std::size_t) {
            // The writer stores a number that is not finite as null, so null in a number field reads as missing.
            if constexpr (std::is_arithmetic_v<T>) {
                if (_in.Peek() == Aeon::Json::Token::Null) {
                    return _in.ReadNull();
                }
            }
            T read = field.Value();
            if (!Take(read)) {
                return false;
            }
            field.SetValue(read);
            return true;
        });
    }

    // The observable value holding a nested record, or null, stored as {"Value": {...}} or {"Value": null}.
    template <class Record> bool RecordValue(Aeon::Rx::ReactiveProperty<std::shared_ptr<Record>>& field) {
        return Members(ValueMember, [&](std::size_t) {
            const Aeon::Json::Token next = _in.Peek();
            if (next == Aeon::Json::Token::Null) {
                field.SetValue(nullptr);
                return _in.ReadNull();
            }
            if (next != Aeon::Json::Token::Object) {
                return false;
            }
            auto nested = std::make_shared<Record>();
            if (!nested->Read(*this)) {
                return false;
            }
            field.SetValue(nested);
            return true;
        });
    }

    // A plain field stored as the bare value.
    template <class T> bool Plain(T& field) { return Take(field); }

    // A list of int that may be null; a stored array becomes a new list.
    bool IntList(std::shared_ptr<std::vector<int>>& field) {
        const Aeon::Json::Token next = _in.Peek();
        if (next == Aeon::Json::Token::Null) {
            field.reset();
            return _in.ReadNull();
        }
        if (!_in.BeginArray()) {
            return false;
        }
        auto numbers = std::make_shared<std::vector<int>>();
        while (_in.NextElement()) {
            int number = 0;
            if (!Take(number)) {
                return false;
            }
            numbers->push_back(number);
        }
        if (_in.Failed()) {
            return false;
        }
        field = std::move(numbers);
        return true;
    }

    // A collection of records: the array's elements are appended in order.
    template <class Record> bool Records(Aeon::Rx::ReactiveCollection<std::shared_ptr<Record>>& collection) {
        if (!_in.BeginArray()) {
            return false;
        }
        while (_in.NextElement()) {
            if (_in.Peek() != Aeon::Json::Token::Object) {
                return false;
            }
            auto entry = std::make_shared<Record>();
            if (!entry->Read(*this)) {
                return false;
            }
            collection.Add(std::move(entry));
        }
        return !_in.Failed();
    }

private:
    static constexpr std::string_view ValueMember[] = {"Value"};

    bool Take(bool& out) { return _in.Peek() == Aeon::Json::Token::Bool && _in.ReadBool(out); }
    template <class Arithmetic>
    requires std::is_same_v<Arithmetic, int> || std::is_same_v<Arithmetic, float> || std::is_same_v<Arithmetic, double>
    bool Take(Arithmetic& out) {
        Aeon::Json::Number number;
        return _in.Peek() == Aeon::Json::Token::Number && _in.ReadNumber(number) && Aeon::Json::NumberTo(number, out);
    }
    bool Take(std::optional<std::string>& out) {
        const Aeon::Json::Token next = _in.Peek();
        if (next == Aeon::Json::Token::Null) {
            out.reset();
            return _in.ReadNull();
        }
        std::string_view text;
        if (next != Aeon::Json::Token::String || !_in.ReadString(text)) {
            return false;
        }
        out.emplace(text);
        return true;
    }
    // Any integer is taken, named value or not, as the document read takes it.
    template <class E>
    requires std::is_enum_v<E>
    bool Take(E& out) {
        int number = 0;
        if (!Take(number)) {
            return false;
        }
        out = static_cast<E>(number);
        return true;
    }

    Aeon::Json::PullReader _in;
};

} // namespace Tessel::Aeonfold::Data
