/*
 * Builds JSON text by appending to one string, while a stack of open containers decides what may
 * come next. The value methods first ask BeginValue, which checks the position, writes any comma
 * an array needs and uses up a pending key; the value's own text follows when it agrees. Key does
 * its own checks and comma, then sets _awaitingValue so that the next value lands after its colon.
 * A refused call adds nothing to the text and leaves its message in _error, which keeps IsComplete
 * false until Clear.
 */
#include "engine/json/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "engine/json/Utf8.h"

namespace Aeon::Json {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// The bytes that end a run copied as it is: quote, backslash, control characters, and every byte of a multi-byte
// sequence, which is checked on its own. Keys and numbers-as-text are plain ASCII, so a run is mostly the whole.
constexpr std::array<bool, 256> EndsPlainRun = [] {
    std::array<bool, 256> ends{};
    for (int c = 0; c < 256; ++c) {
        ends[static_cast<std::size_t>(c)] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    }
    return ends;
}();

// Returns true when it has written the whole number, so that the caller stops there. Both zeros
// compare equal to 0, hence the sign bit test.
template <class T> bool AppendNegativeZeroOrNonFinite(std::string& out, T value, int& nonFiniteCount) {
    if (!std::isfinite(value)) {
        out += "null";
        ++nonFiniteCount;
        return true;
    }
    if (value == 0 && std::signbit(value)) {
        out += "-0.0";
        return true;
    }
    return false;
}

} // namespace

JsonWriter& JsonWriter::BeginObject() {
    if (BeginValue("BeginObject")) {
        _text += '{';
        // hasItems starts false so that the first member comes without a comma. A refused
        // BeginObject pushes no level, so the calls after it still apply to the enclosing
        // container.
        _levels.push_back({true, false});
    }
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    if (_levels.empty() || !_levels.back().isObject) {
        Misuse("EndObject", "no object is open");
    } else if (_awaitingValue) {
        Misuse("EndObject", "the last key has no value");
    } else {
        _text += '}';
        _levels.pop_back();
    }
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    if (BeginValue("BeginArray")) {
        _text += '[';
        _levels.push_back({false, false});
    }
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    if (_levels.empty() || _levels.back().isObject) {
        Misuse("EndArray", "no array is open");
    } else {
        _text += ']';
        _levels.pop_back();
    }
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    if (_levels.empty() || !_levels.back().isObject) {
        Misuse("Key", "not inside an object");
        return *this;
    }
    if (_awaitingValue) {
        Misuse("Key", "the last key has no value");
        return *this;
    }
    Level& level = _levels.back();
    if (level.hasItems) {
        _text += ',';
    }
    // Set here because BeginValue leaves hasItems alone inside objects: the comma belongs before
    // the key, not before its value.
    level.hasItems = true;
    AppendEscaped(name);
    _text += ':';
    _awaitingValue = true;
    return *this;
}

JsonWriter& JsonWriter::Null() {
    if (BeginValue("Null")) {
        _text += "null";
    }
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    if (BeginValue("Bool")) {
        _text += value ? "true" : "false";
    }
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    if (BeginValue("Int")) {
        // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no
        // terminating zero, so the text ends at result.ptr.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        _text.append(buffer, result.ptr);
    }
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    // The order matters: BeginValue must put the comma in first, and when it refuses, the helper
    // does not run and nothing is written or counted.
    if (!BeginValue("Float") || AppendNegativeZeroOrNonFinite(_text, value, _nonFiniteCount)) {
        return *this;
    }
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // Readers go through double. For a float whose shortest digits narrow to a neighbour on that path
    // (only 7.038531e-26f and its negative), the double's own shortest digits are exact and narrow back to it.
    double readBack = 0;
    std::from_chars(buffer, result.ptr, readBack);
    if (static_cast<float>(readBack) != value) {
        result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value));
    }
    _text.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    if (!BeginValue("Double") || AppendNegativeZeroOrNonFinite(_text, value, _nonFiniteCount)) {
        return *this;
    }
    // Shortest digits need at most 24 characters here: a sign, 17 digits, a point and an exponent
    // such as e-308.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    _text.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    if (BeginValue("String")) {
        AppendEscaped(value);
    }
    return *this;
}

std::string JsonWriter::TakeText() {
    std::string text = std::move(_text);
    // A moved-from string has unspecified contents, so Clear is what makes the writer empty again.
    Clear();
    return text;
}

void JsonWriter::Clear() {
    _text.clear();
    _levels.clear();
    _awaitingValue = false;
    _rootWritten = false;
    _error.clear();
    _nonFiniteCount = 0;
    _invalidUtf8Count = 0;
}

// At the root one value is allowed. In an object the value needs a pending key, and Key has
// already written the comma. In an array the comma is written here: Int(1) then Int(2) gives "1"
// and then ",2".
bool JsonWriter::BeginValue(const char* what) {
    if (_levels.empty()) {
        if (_rootWritten) {
            Misuse(what, "the text already holds a whole value");
            return false;
        }
        // Set when the root value begins, not when it ends, which is why IsComplete also requires
        // _levels to be empty.
        _rootWritten = true;
        return true;
    }
    Level& level = _levels.back();
    if (level.isObject) {
        if (!_awaitingValue) {
            Misuse(what, "a key is due inside an object");
            return false;
        }
        _awaitingValue = false;
        return true;
    }
    if (level.hasItems) {
        _text += ',';
    }
    level.hasItems = true;
    return true;
}

void JsonWriter::Misuse(const char* what, const char* why) {
    // Later messages are often a consequence of the first, so that one is kept.
    if (_error.empty()) {
        _error = std::string(what) + " out of order: " + why;
    }
}

// Copies stretches of unchanged bytes in one append and breaks off only where something must be
// replaced. For a"b it appends a, then the escaped quote, sets runStart to 2, and the last flush
// appends b.
void JsonWriter::AppendEscaped(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    _text += '"';
    size_t runStart = 0;
    size_t i = 0;
    const auto flushRun = [&] { _text.append(text.data() + runStart, i - runStart); };
    while (i < text.size()) {
        while (i < text.size() && !EndsPlainRun[static_cast<unsigned char>(text[i])]) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const int length = Utf8SequenceLength(text, i);
            // A valid sequence stays part of the current run and is copied with it later.
            if (length > 0) {
                i += static_cast<size_t>(length);
                continue;
            }
            flushRun();
            _text += ReplacementCharacter;
            ++_invalidUtf8Count;
            // A negative length is the number of bytes to drop, at least 1, so the loop moves on.
            // The bytes E2 82 before an A give -2: one replacement character, and A starts the
            // next run.
            i += static_cast<size_t>(-length);
            runStart = i;
            continue;
        }
        flushRun();
        switch (c) {
        case '"':
            _text += "\\\"";
            break;
        case '\\':
            _text += "\\\\";
            break;
        case '\b':
            _text += "\\b";
            break;
        case '\f':
            _text += "\\f";
            break;
        case '\n':
            _text += "\\n";
            break;
        case '\r':
            _text += "\\r";
            break;
        case '\t':
            _text += "\\t";
            break;
        default:
            _text += "\\u00";
            _text += Hex[c >> 4];
            _text += Hex[c & 0x0F];
            break;
        }
        ++i;
        runStart = i;
    }
    flushRun();
    _text += '"';
}

} // namespace Aeon::Json
