/*
 * Walks JSON text with a pointer that moves forward, handing out one value per call. Peek skips
 * whitespace and tells the kind of the next value from its first byte without taking it; the
 * reading methods check that kind and then consume the text. Open containers are kept as a mere
 * depth count, so the caller's own nesting of calls, or the recursion in Skip, decides which
 * closing bracket is expected. Any failure goes through Fail, which ends all further reading. The
 * NumberTo functions are separate and fit a Number that was read into a field's type.
 */
#include "engine/json/PullReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/json/Utf8.h"

namespace Aeon::Json {

namespace {

// Doubles from here on round to infinity when narrowed; below it they round to a finite float.
constexpr double FloatOverflowThreshold = 0x1.ffffffp127;

// The bytes that end a plain run inside a string: its closing quote, an escape, a control character (refused), and
// every byte of a multi-byte sequence, which is checked on its own.
constexpr std::array<bool, 256> EndsPlainRun = [] {
    std::array<bool, 256> ends{};
    for (int c = 0; c < 256; ++c) {
        ends[static_cast<std::size_t>(c)] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    }
    return ends;
}();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hex digit, which the caller must test before using the
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits the code point into groups of six bits from the right, with the rest in the lead byte:
// 0x20AC becomes E2 82 AC. It does not check its input; ReadEscapedString has already refused lone
// surrogate halves, and a joined pair cannot exceed 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Writes out only after the range check has passed. For int, 2147483648 is refused and -2147483648
// is taken.
template <class Integer> bool NumberToInteger(const Number& number, Integer& out) {
    using Limits = std::numeric_limits<Integer>;
    switch (number.kind) {
    case Number::Kind::Unsigned:
        // max() is not negative, so the cast keeps its value and the comparison is done wholly in
        // unsigned 64 bits.
        if (number.unsignedValue > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Integer>(number.unsignedValue);
        return true;
    case Number::Kind::Signed:
        if (number.signedValue < static_cast<std::int64_t>(Limits::min()) ||
            number.signedValue > static_cast<std::int64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Integer>(number.signedValue);
        return true;
    case Number::Kind::Float: {
        const double value = number.floatValue;
        // The bounds are powers of two, so they are exact as doubles; max() + 1 is the first one out of range.
        const double lowest = static_cast<double>(Limits::min());
        // For a 64-bit integer max() itself would round up to 2^63 as a double, so the upper test
        // is a strict "less than" against this bound.
        const double beyond = -lowest;
        // Written as a negation so that NaN, for which both comparisons are false, is refused too.
        // The range must be settled before the cast below, since converting a double outside the
        // integer's range is undefined. 2.0 equals its truncated value and passes; 2.5 does not.
        if (!(value >= lowest && value < beyond) || std::trunc(value) != value) {
            return false;
        }
        out = static_cast<Integer>(value);
        return true;
    }
    }
    return false;
}

} // namespace

// Keeps pointers into the text and copies nothing, so the text must outlive the reader and the
// string views it hands out. An empty text is accepted here and fails at the first Peek.
PullReader::PullReader(std::string_view text, int maxDepth)
    : _at(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth) {
    // A byte order mark is taken by some parsers and refused by others with their own message: not ours to judge.
    if (!text.empty() && static_cast<unsigned char>(text.front()) == 0xEF) {
        Fail();
    }
}

// Returns false so that callers can write "return Fail()". Moving _at to the end means no later
// step finds text to read.
bool PullReader::Fail() {
    _failed = true;
    _at = _end;
    return false;
}

void PullReader::SkipWhitespace() {
    while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) {
        ++_at;
    }
}

// Leaves _at on the first byte of the value, which the reading methods rely on, so calling it
// again gives the same answer. It judges by that byte alone: "nul" counts as Null here and fails
// later in Literal.
Token PullReader::Peek() {
    if (_failed) {
        return Token::Invalid;
    }
    SkipWhitespace();
    if (_at == _end) {
        Fail();
        return Token::Invalid;
    }
    switch (*_at) {
    case '{':
        return Token::Object;
    case '[':
        return Token::Array;
    case '"':
        return Token::String;
    case 't':
    case 'f':
        return Token::Bool;
    case 'n':
        return Token::Null;
    default:
        if (*_at == '-' || IsDigit(*_at)) {
            return Token::Number;
        }
        Fail();
        return Token::Invalid;
    }
}

bool PullReader::Literal(std::string_view word) {
    // The length is compared first, because a view of word.size() bytes could otherwise reach past
    // the end. What follows the word is not looked at: in "nullx" the x is left for NextItem or
    // AtEnd to refuse.
    if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) {
        return Fail();
    }
    _at += word.size();
    return true;
}

bool PullReader::ReadNull() {
    return Peek() == Token::Null ? Literal("null") : Fail();
}

bool PullReader::ReadBool(bool& out) {
    if (Peek() != Token::Bool) {
        return Fail();
    }
    if (*_at == 't') {
        if (!Literal("true")) return false;
        // Set after the whole word has matched, so a failure leaves out as it was.
        out = true;
    } else {
        if (!Literal("false")) return false;
        out = false;
    }
    return true;
}

// Works in two passes: the first finds the end of the number by the grammar, the second converts
// exactly those characters. from_chars alone is more lenient and would take a form such as "1.".
// The text 12 becomes Unsigned, -12 Signed and 12.0 Float; -0 becomes Signed 0, while -0.0 is a
// Float and keeps its sign.
bool PullReader::ReadNumber(Number& out) {
    if (Peek() != Token::Number) {
        return Fail();
    }
    const char* start = _at;
    const bool negative = *_at == '-';
    if (negative) {
        ++_at;
    }
    // The grammar exactly: no leading zeros, no bare point, digits on both sides of it and in the exponent.
    if (_at == _end) {
        return Fail();
    }
    // A leading zero ends the whole part at once. For "01" the number read is 0, and the 1 left
    // over is refused by the next NextItem or AtEnd.
    if (*_at == '0') {
        ++_at;
    } else if (IsDigit(*_at)) {
        while (_at != _end && IsDigit(*_at))
            ++_at;
    } else {
        return Fail();
    }
    bool whole = true;
    if (_at != _end && *_at == '.') {
        whole = false;
        ++_at;
        if (_at == _end || !IsDigit(*_at)) return Fail();
        while (_at != _end && IsDigit(*_at))
            ++_at;
    }
    if (_at != _end && (*_at == 'e' || *_at == 'E')) {
        whole = false;
        ++_at;
        if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
        if (_at == _end || !IsDigit(*_at)) return Fail();
        while (_at != _end && IsDigit(*_at))
            ++_at;
    }
    // 18446744073709551615 still fits as Unsigned. One more makes from_chars report out of range,
    // and control falls through to the double conversion below, as it does for
    // -9223372036854775809.
    if (whole) {
        // A whole number too large for 64 bits is read as the nearest double instead.
        if (negative) {
            std::int64_t value = 0;
            const auto result = std::from_chars(start, _at, value);
            if (result.ec == std::errc() && result.ptr == _at) {
                out = Number{Number::Kind::Signed, value, 0, 0};
                return true;
            }
        } else {
            std::uint64_t value = 0;
            const auto result = std::from_chars(start, _at, value);
            if (result.ec == std::errc() && result.ptr == _at) {
                out = Number{Number::Kind::Unsigned, 0, value, 0};
                return true;
            }
        }
    }
    double value = 0;
    const auto result = std::from_chars(start, _at, value);
    // Out of range is overflow (which a parser refuses) or underflow (which it takes as the nearest value): either
    // way the reader gives up rather than guess which.
    if (result.ec != std::errc() || result.ptr != _at || !std::isfinite(value)) {
        return Fail();
    }
    out = Number{Number::Kind::Float, 0, 0, value};
    return true;
}

// The quick path: a string without escapes is returned as a view straight into the input.
// Positions are counted in i from the string's first byte, and _at moves when the closing quote or
// the first backslash is found.
bool PullReader::ReadString(std::string_view& out) {
    if (Peek() != Token::String) {
        return Fail();
    }
    ++_at;
    const char* start = _at;
    const std::string_view text(start, static_cast<std::size_t>(_end - start));
    std::size_t i = 0;
    while (i < text.size()) {
        // The cast keeps the index within 0 to 255 where char is signed.
        while (i < text.size() && !EndsPlainRun[static_cast<unsigned char>(text[i])]) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            out = text.substr(0, i);
            _at = start + i + 1;
            return true;
        }
        if (c == '\\') {
            // ReadEscapedString takes everything between start and _at as text already checked, so
            // _at must be on the backslash before the call.
            _at = start + i;
            return ReadEscapedString(start, out);
        }
        if (c < 0x20) {
            return Fail();
        }
        // What is left is the first byte of a multi-byte sequence.
        const int length = Utf8SequenceLength(text, i);
        // Zero or less means a broken sequence. The whole string is refused here, unlike in the
        // writer, which replaces such bytes.
        if (length <= 0) {
            return Fail();
        }
        i += static_cast<std::size_t>(length);
    }
    // The text ended before a closing quote.
    return Fail();
}

// The rest of a string from its first escape on, into the scratch buffer; start is where the string's text begins
// and _at is at the backslash.
bool PullReader::ReadEscapedString(const char* start, std::string_view& out) {
    // Overwrites what the previous escaped string left in the buffer, so a view into it, such as a
    // key the caller still holds, goes stale at this point.
    _scratch.assign(start, _at);
    // Reads four hex digits and steps past them only when all four are valid. 00e9 gives 0xE9,
    // four bits added per digit.
    const auto readHex4 = [this](std::uint32_t& value) {
        if (_end - _at < 4) return false;
        value = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = HexDigit(_at[k]);
            if (digit < 0) return false;
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        _at += 4;
        return true;
    };
    while (_at != _end) {
        const auto c = static_cast<unsigned char>(*_at);
        if (c == '"') {
            ++_at;
            out = _scratch;
            return true;
        }
        if (c < 0x20) {
            return Fail();
        }
        if (c >= 0x80) {
            const std::string_view rest(_at, static_cast<std::size_t>(_end - _at));
            const int length = Utf8SequenceLength(rest, 0);
            if (length <= 0) {
                return Fail();
            }
            _scratch.append(_at, static_cast<std::size_t>(length));
            _at += length;
            continue;
        }
        if (c != '\\') {
            _scratch += static_cast<char>(c);
            ++_at;
            continue;
        }
        ++_at;
        if (_at == _end) {
            return Fail();
        }
        const char escape = *_at++;
        switch (escape) {
        case '"':
        case '\\':
        case '/':
            _scratch += escape;
            break;
        case 'b':
            _scratch += '\b';
            break;
        case 'f':
            _scratch += '\f';
            break;
        case 'n':
            _scratch += '\n';
            break;
        case 'r':
            _scratch += '\r';
            break;
        case 't':
            _scratch += '\t';
            break;
        case 'u': {
            std::uint32_t codePoint = 0;
            if (!readHex4(codePoint)) {
                return Fail();
            }
            if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
                return Fail(); // a second half without a first
            }
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                std::uint32_t low = 0;
                if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') {
                    return Fail();
                }
                _at += 2;
                if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                    return Fail();
                }
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(_scratch, codePoint);
            break;
        }
        default:
            return Fail();
        }
    }
    return Fail();
}

// Expects _at on the opening bracket, where Peek left it. With a limit of 1, [] opens and the
// inner array of [[]] fails. The same limit bounds how deep Skip recurses.
bool PullReader::Open() {
    if (++_depth > _maxDepth) {
        return Fail();
    }
    ++_at;
    _firstItem = true;
    return true;
}

bool PullReader::BeginObject() {
    return Peek() == Token::Object ? Open() : Fail();
}

bool PullReader::BeginArray() {
    return Peek() == Token::Array ? Open() : Fail();
}

// Steps past the comma before the next item, or past the closing bracket (false).
bool PullReader::NextItem(char close) {
    if (_failed) {
        return false;
    }
    SkipWhitespace();
    if (_at == _end) {
        return Fail();
    }
    // Tested before the first-item flag, so that an empty container ends at once. In [1,2] the
    // first call returns true without moving, the second takes the comma, and the third takes the
    // bracket and returns false. The caller must read a value between calls, or the next call
    // meets that value where a comma is due.
    if (*_at == close) {
        ++_at;
        --_depth;
        _firstItem = false;
        return false;
    }
    if (_firstItem) {
        _firstItem = false;
        return true;
    }
    if (*_at != ',') {
        return Fail();
    }
    ++_at;
    return true;
}

// The key may be a view into the scratch buffer, so it must be used or copied before the member's
// value is read.
bool PullReader::NextMember(std::string_view& key) {
    if (!NextItem('}')) {
        return false;
    }
    // After a comma a key must follow: a brace there (a trailing comma) fails as no string.
    if (!ReadString(key)) {
        return false;
    }
    SkipWhitespace();
    if (_at == _end || *_at != ':') {
        return Fail();
    }
    ++_at;
    return true;
}

bool PullReader::NextElement() {
    if (!NextItem(']')) {
        return false;
    }
    // After a comma a value must follow, which the caller reads: a bracket there fails as no value.
    return true;
}

// Goes through the same methods a caller would use, so skipped text is checked as strictly as text
// that is kept. Containers recurse once per level.
bool PullReader::Skip() {
    switch (Peek()) {
    case Token::Null:
        return ReadNull();
    case Token::Bool: {
        bool value = false;
        return ReadBool(value);
    }
    case Token::Number: {
        Number value;
        return ReadNumber(value);
    }
    case Token::String: {
        std::string_view value;
        return ReadString(value);
    }
    case Token::Object: {
        if (!BeginObject()) return false;
        std::string_view key;
        while (NextMember(key)) {
            if (!Skip()) return false;
        }
        // NextMember returns false both at the closing brace and on failure; the flag tells the
        // two apart.
        return !_failed;
    }
    case Token::Array:
        if (!BeginArray()) return false;
        while (NextElement()) {
            if (!Skip()) return false;
        }
        return !_failed;
    case Token::Invalid:
        break;
    }
    return Fail();
}

bool PullReader::AtEnd() {
    if (_failed) {
        return false;
    }
    SkipWhitespace();
    // Anything left over is a final failure: after reading the 1 of "1 2", the 2 is refused here.
    return _at == _end || Fail();
}

bool NumberTo(const Number& number, int& out) {
    return NumberToInteger(number, out);
}

bool NumberTo(const Number& number, std::int64_t& out) {
    return NumberToInteger(number, out);
}

// Whole numbers beyond 2^53 may lose their last digits in the conversion: 9007199254740993 becomes
// 9007199254740992.
bool NumberTo(const Number& number, double& out) {
    double value = 0;
    switch (number.kind) {
    case Number::Kind::Signed:
        value = static_cast<double>(number.signedValue);
        break;
    case Number::Kind::Unsigned:
        value = static_cast<double>(number.unsignedValue);
        break;
    case Number::Kind::Float:
        value = number.floatValue;
        break;
    }
    // ReadNumber yields finite values, but a Number can also be filled in by other code.
    if (!std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

bool NumberTo(const Number& number, float& out) {
    double value = 0;
    // The type of value selects the double overload, so this is no recursion. The threshold is
    // tested before narrowing: 3.5e38 is refused, while 1e-50 passes and becomes 0.
    if (!NumberTo(number, value) || !(std::fabs(value) < FloatOverflowThreshold)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

} // namespace Aeon::Json
