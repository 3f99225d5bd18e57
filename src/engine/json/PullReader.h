#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Aeon::Json {

// A number as its text spells it, split the way the document parser splits numbers: a whole number without a
// fraction or exponent that fits 64 bits keeps its exact value (signed when it has a minus sign, else unsigned);
// anything else is the double nearest the text. Readers of both kinds therefore agree on what a field can take.
struct Number {
    enum class Kind { Signed, Unsigned, Float };
    Kind kind = Kind::Signed;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double floatValue = 0;
};

// The kind of the value the text holds next.
enum class Token { Invalid, Null, Bool, Number, String, Object, Array };

// Reads JSON text value by value, front to back, without building a document: the caller asks for the value it
// expects next and takes it into its own fields. Strict: it takes exactly the texts a conforming parser takes, and
// a bit less: a text it cannot be sure of (a byte order mark, a number beyond a double's range or below its
// smallest step, a NUL after the value) fails too. Callers that need the one diagnosis a parser gives for a
// damaged text read it as a document after a failure.
//
// Any failure (a syntax error, nesting deeper than the limit, a call that does not fit the text) is final:
// Failed() turns true and every later call returns false. Nothing here allocates, except a buffer for strings that
// hold escapes, which is kept and reused.
class PullReader {
public:
    PullReader(std::string_view text, int maxDepth);

    bool Failed() const { return _failed; }
    // The kind of the next value; Invalid (and failed) when no value can start there.
    Token Peek();

    bool ReadNull();
    bool ReadBool(bool& out);
    bool ReadNumber(Number& out);
    // The string with its escapes resolved. The view stays good until the next string or key is read.
    bool ReadString(std::string_view& out);

    // An object is read as BeginObject, then NextMember and one value per member until NextMember returns false
    // (at the closing brace, which it takes, or on failure: check Failed()).
    bool BeginObject();
    bool NextMember(std::string_view& key);
    // An array likewise: BeginArray, then NextElement and one value per element.
    bool BeginArray();
    bool NextElement();

    // Reads the next value whole, checking it, and forgets it.
    bool Skip();
    // Only whitespace is left: the text held one value and nothing after it.
    bool AtEnd();

private:
    bool Fail();
    void SkipWhitespace();
    bool Literal(std::string_view word);
    bool ReadEscapedString(const char* start, std::string_view& out);
    bool Open();
    bool NextItem(char close);

    const char* _at;
    const char* _end;
    int _depth = 0;
    int _maxDepth;
    // The container just opened has had no item yet, so the next one comes without a comma. Closing a container
    // clears it: whatever encloses it has had an item by then.
    bool _firstItem = false;
    bool _failed = false;
    std::string _scratch;
};

// A number into a field. Each returns false, leaving out unchanged, when the number does not fit the field:
// integers take whole numbers within their range (2 and 2.0 alike, not 2.5); double takes any finite number;
// float takes the double narrowed to float and refuses numbers beyond float's range.
bool NumberTo(const Number& number, int& out);
bool NumberTo(const Number& number, std::int64_t& out);
bool NumberTo(const Number& number, double& out);
bool NumberTo(const Number& number, float& out);

} // namespace Aeon::Json
