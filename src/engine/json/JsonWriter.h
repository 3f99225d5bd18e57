#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Aeon::Json {

// Writes compact JSON text (no spaces, no line breaks) with object members in the order they are written,
// which is the order a record lists its fields in; the saved game is written with it.
//
// Numbers:
// - Int writes an integer without a fraction.
// - Float and Double write the shortest text that reads back to the very same value of that type: 0.1f is
//   "0.1" (not the double nearest to it), 1.0 is "1", 1e21 is "1e+21". Readers parse a number as a double and
//   narrow it for a float field; the one float whose shortest text would narrow to a neighbour is written
//   with the digits of its exact double value instead, so every float survives that path bit for bit.
// - Negative zero is written "-0.0": plain "-0" would be read as the integer 0 and lose its sign.
// - NaN and infinities are not JSON. They are written as null, so that a reader keeps the field's default
//   instead of taking a made-up number for it, and they are counted (NonFiniteCount) for the caller to log.
//
// Strings (and keys) are escaped as JSON requires: quote, backslash and every control character below 0x20.
// Valid UTF-8 passes through unchanged; a byte sequence that is not valid UTF-8 is replaced by U+FFFD and
// counted (InvalidUtf8Count), because a reader would reject the whole text over it.
//
// Calls out of order (a value where a key is due, a key outside an object, an unmatched End) are ignored and
// the first one is kept in Error(); IsComplete() tells a finished, well-formed text.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& Null();
    JsonWriter& Bool(bool value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Float(float value);
    JsonWriter& Double(double value);
    JsonWriter& String(std::string_view value);

    const std::string& Text() const { return _text; }
    // Hands the text over and leaves the writer empty.
    std::string TakeText();
    // Starts a new text, keeping the memory already reserved.
    void Clear();
    void Reserve(size_t bytes) { _text.reserve(bytes); }

    // One whole value has been written, every object and array is closed, and no call was out of order.
    bool IsComplete() const { return _error.empty() && _levels.empty() && _rootWritten; }
    const std::string& Error() const { return _error; }
    int NonFiniteCount() const { return _nonFiniteCount; }
    int InvalidUtf8Count() const { return _invalidUtf8Count; }

private:
    struct Level {
        bool isObject = false;
        bool hasItems = false;
    };

    // Checks that a value may come now and writes the comma before it; false when it may not.
    bool BeginValue(const char* what);
    void Misuse(const char* what, const char* why);
    void AppendEscaped(std::string_view text);

    std::string _text;
    std::vector<Level> _levels;
    bool _awaitingValue = false;
    bool _rootWritten = false;
    std::string _error;
    int _nonFiniteCount = 0;
    int _invalidUtf8Count = 0;
};

} // namespace Aeon::Json
