#include "engine/json/PullReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

using namespace Aeon::Json;

namespace {

// The value read back as the document parser would hold it, so that both can be compared; nullopt on failure.
std::optional<nlohmann::json> ReadValue(PullReader& in) {
    switch (in.Peek()) {
    case Token::Null:
        return in.ReadNull() ? std::optional<nlohmann::json>(nullptr) : std::nullopt;
    case Token::Bool: {
        bool value = false;
        return in.ReadBool(value) ? std::optional<nlohmann::json>(value) : std::nullopt;
    }
    case Token::Number: {
        Number number;
        if (!in.ReadNumber(number)) return std::nullopt;
        switch (number.kind) {
        case Number::Kind::Signed:
            return nlohmann::json(number.signedValue);
        case Number::Kind::Unsigned:
            return nlohmann::json(number.unsignedValue);
        case Number::Kind::Float:
            return nlohmann::json(number.floatValue);
        }
        return std::nullopt;
    }
    case Token::String: {
        std::string_view text;
        return in.ReadString(text) ? std::optional<nlohmann::json>(std::string(text)) : std::nullopt;
    }
    case Token::Object: {
        nlohmann::json object = nlohmann::json::object();
        if (!in.BeginObject()) return std::nullopt;
        std::string_view key;
        while (in.NextMember(key)) {
            const std::string name(key);
            std::optional<nlohmann::json> value = ReadValue(in);
            if (!value) return std::nullopt;
            object[name] = std::move(*value);
        }
        return in.Failed() ? std::nullopt : std::optional<nlohmann::json>(std::move(object));
    }
    case Token::Array: {
        nlohmann::json array = nlohmann::json::array();
        if (!in.BeginArray()) return std::nullopt;
        while (in.NextElement()) {
            std::optional<nlohmann::json> value = ReadValue(in);
            if (!value) return std::nullopt;
            array.push_back(std::move(*value));
        }
        return in.Failed() ? std::nullopt : std::optional<nlohmann::json>(std::move(array));
    }
    case Token::Invalid:
        break;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ReadWhole(std::string_view text, int maxDepth = 256) {
    PullReader in(text, maxDepth);
    std::optional<nlohmann::json> value = ReadValue(in);
    if (!value || !in.AtEnd()) return std::nullopt;
    return value;
}

// What the reader takes it reads as the document parser does, number kinds and decoded strings included; what the
// parser refuses it refuses too. A few texts the parser takes are refused on purpose, for the caller to judge.
TEST(PullReaderTest, TakesWhatAParserTakesAndReadsTheSameValues) {
    struct Case {
        std::string text;
        bool taken;
        bool parserTakes = false;
    };
    const Case cases[] = {
        {R"({"a":[1,-2,3.5,-0.0,1e2,1E-2,0,18446744073709551615,18446744073709551616,-9223372036854775809]})", true,
         true},
        {R"( { "a" : [ true , false , null ] , "b" : { } , "c" : [ ] } )", true, true},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0041\\u00e9\\u4E2D\\ud83d\\ude00\\u0000 "
         "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"",
         true, true},
        {R"({"k\u0065y":1,"key":2})", true, true}, // the last of a name given twice, as the parser keeps it
        {"5e-324", true, true},
        {"\xEF\xBB\xBF{}", false, true},       // a byte order mark: taken by the parser, left to it
        {std::string("{}\0", 3), false, true}, // a NUL ends the parser's input, not ours
        {"1e-400", false, true},               // below a double's smallest step: taken as 0 by the parser
        {"", false},
        {"1e400", false},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {R"({"a":1 "b":2})", false},
        {"[01]", false},
        {"[-]", false},
        {"[.5]", false},
        {"[5.]", false},
        {"[5e]", false},
        {"[+5]", false},
        {"[tru]", false},
        {"[nul]", false},
        {"[NaN]", false},
        {"{} {}", false},
        {"\"\xC3\x28\"", false},
        {"\"\xE0\x80\xAF\"", false}, // overlong
        {"\"\xED\xA0\x80\"", false}, // a surrogate half in UTF-8
        {"\"\xF4\x90\x80\x80\"", false},
        {"\"\x01\"", false},
        {R"("\udc00")", false},
        {R"("\ud83d")", false},
        {R"("\ud83d\u0041")", false},
        {R"("\u12")", false},
        {R"("\x")", false},
        {R"("open)", false},
        {R"({"a":[1,2)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<nlohmann::json> read = ReadWhole(c.text);
        EXPECT_EQ(read.has_value(), c.taken);
        EXPECT_EQ(nlohmann::json::accept(c.text), c.parserTakes);
        if (read && c.parserTakes) {
            const nlohmann::json parsed = nlohmann::json::parse(c.text);
            EXPECT_EQ(*read, parsed);
            EXPECT_EQ(read->dump(), parsed.dump()) << "number kinds differ";
        }
    }
}

TEST(PullReaderTest, NestingBeyondTheLimitFailsAndAFailureIsFinal) {
    EXPECT_TRUE(ReadWhole("[[[{}]]]", 4).has_value());
    EXPECT_FALSE(ReadWhole("[[[{}]]]", 3).has_value());
    EXPECT_TRUE(ReadWhole(R"({"a":"[[[[[["})", 1).has_value()) << "brackets inside strings do not count";

    PullReader in(R"([1,x,2])", 8);
    ASSERT_TRUE(in.BeginArray());
    ASSERT_TRUE(in.NextElement());
    Number number;
    EXPECT_TRUE(in.ReadNumber(number));
    EXPECT_TRUE(in.NextElement());
    EXPECT_EQ(in.Peek(), Token::Invalid);
    EXPECT_TRUE(in.Failed());
    EXPECT_FALSE(in.NextElement());
    EXPECT_FALSE(in.ReadNumber(number));
    EXPECT_FALSE(in.AtEnd());
}

} // namespace
