/*
 * Checks how typed values are read out of parsed JSON. One text holding a member for each edge
 * case is parsed anew by the first two tests, which then read it into ints, 64-bit ints, floats,
 * doubles, bools, strings and optional strings. A read returns whether it succeeded, and the
 * variable passed in keeps its old value on refusal, so the tests check both. The last test feeds
 * damaged text to the parser and expects an error message instead of an exception.
 */
#include "engine/json/JsonRead.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Aeon::Json;

namespace {

// The numbers sit on the edges of their types: int32Min is the lowest 32-bit int, beyondInt64 is
// 2^63, one more than the largest signed 64-bit value, and beyondFloat lies just above floatMax.
const char* const Record = R"({
    "flag": true, "one": 1, "minusThree": -3, "two": 2.0, "half": 2.5, "big": 3000000000,
    "int32Min": -2147483648, "beyondInt64": 9223372036854775808, "floatMax": 3.4028235e+38,
    "beyondFloat": 3.5e+38, "huge": 1e+300, "text": "Player", "none": null,
    "list": [1, 2], "wrapped": {"Value": 7}, "wrappedNull": {"Value": null}, "bare": {"Other": 7}
})";

// EXPECT_TRUE records a failure but does not stop, so value_or supplies a null document rather
// than letting an empty optional be dereferenced. The reads that follow then fail one by one.
nlohmann::json ParsedRecord() {
    std::optional<nlohmann::json> parsed = Parse(Record);
    EXPECT_TRUE(parsed.has_value());
    return parsed.value_or(nlohmann::json());
}

// Each field starts at a sentinel; a refused read must leave it there.
TEST(JsonReadTest, MemberOfTheRightTypeIsReadAndAnythingElseLeavesTheDefault) {
    const nlohmann::json record = ParsedRecord();
    struct IntCase {
        const char* member;
        bool read;
        int value;
    };
    // A number is judged by its value, not its spelling: 2.0 reads as 2, while 2.5 would lose its
    // fraction and 3000000000 exceeds 2147483647, so both are refused and 42 stays.
    const IntCase ints[] = {
        {"one", true, 1},    {"minusThree", true, -3}, {"two", true, 2},
        {"half", false, 42}, {"big", false, 42},       {"int32Min", true, -2147483648},
        {"flag", false, 42}, {"text", false, 42},      {"none", false, 42},
        {"list", false, 42}, {"missing", false, 42},
    };
    for (const IntCase& c : ints) {
        int value = 42;
        EXPECT_EQ(ReadMember(record, c.member, value), c.read) << c.member;
        EXPECT_EQ(value, c.value) << c.member;
    }

    std::int64_t wide = 42;
    EXPECT_TRUE(ReadMember(record, "big", wide));
    EXPECT_EQ(wide, 3000000000);
    // The value read two lines up now serves as the sentinel, so the refused 2^63 must leave
    // 3000000000 in place.
    EXPECT_FALSE(ReadMember(record, "beyondInt64", wide));
    EXPECT_EQ(wide, 3000000000);

    struct FloatCase {
        const char* member;
        bool read;
        float value;
    };
    const FloatCase floats[] = {
        {"half", true, 2.5f},          {"one", true, 1.0f},    {"floatMax", true, std::numeric_limits<float>::max()},
        {"beyondFloat", false, 42.0f}, {"none", false, 42.0f}, {"text", false, 42.0f},
    };
    for (const FloatCase& c : floats) {
        float value = 42.0f;
        EXPECT_EQ(ReadMember(record, c.member, value), c.read) << c.member;
        EXPECT_EQ(value, c.value) << c.member;
    }

    double amount = 42.0;
    EXPECT_TRUE(ReadMember(record, "huge", amount));
    EXPECT_EQ(amount, 1e300);
    // The integer refused for 64 bits is fine as a double: 2^63 is a power of two and so is held
    // exactly.
    EXPECT_TRUE(ReadMember(record, "beyondInt64", amount));
    EXPECT_EQ(amount, 9223372036854775808.0);
    amount = 42.0;
    EXPECT_FALSE(ReadMember(record, "flag", amount));
    EXPECT_EQ(amount, 42.0);

    bool flag = false;
    EXPECT_TRUE(ReadMember(record, "flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(ReadMember(record, "one", flag));

    std::string name = "default";
    EXPECT_FALSE(ReadMember(record, "none", name));
    EXPECT_FALSE(ReadMember(record, "one", name));
    EXPECT_EQ(name, "default");
    EXPECT_TRUE(ReadMember(record, "text", name));
    EXPECT_EQ(name, "Player");

    // A text field that may be null: null is a value of its own, not a wrong type.
    std::optional<std::string> maybeName = "default";
    EXPECT_TRUE(ReadMember(record, "none", maybeName));
    EXPECT_EQ(maybeName, std::nullopt);
    EXPECT_FALSE(ReadMember(record, "one", maybeName));
    EXPECT_TRUE(ReadMember(record, "text", maybeName));
    EXPECT_EQ(maybeName, "Player");
}

TEST(JsonReadTest, ValueWrappersAndArraysAreFoundOnlyWhenTheyHaveTheirShape) {
    const nlohmann::json record = ParsedRecord();
    int level = 0;
    EXPECT_TRUE(ReadValueMember(record, "wrapped", level));
    EXPECT_EQ(level, 7);
    // Set back to 0 so that one comparison after the four refused reads shows that none of them
    // wrote to it.
    level = 0;
    EXPECT_FALSE(ReadValueMember(record, "bare", level));
    EXPECT_FALSE(ReadValueMember(record, "wrappedNull", level));
    EXPECT_FALSE(ReadValueMember(record, "one", level));
    EXPECT_FALSE(ReadValueMember(record, "missing", level));
    EXPECT_EQ(level, 0);

    std::optional<std::string> playerName = "default";
    // The target type decides what null means: the same member was refused for an int above, but
    // empties an optional string and counts as read.
    EXPECT_TRUE(ReadValueMember(record, "wrappedNull", playerName));
    EXPECT_EQ(playerName, std::nullopt);

    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(FindArray(record, "list"), nullptr);
    EXPECT_EQ(FindArray(record, "list")->size(), 2u);
    EXPECT_EQ(FindArray(record, "none"), nullptr);
    EXPECT_EQ(FindArray(record, "wrapped"), nullptr);
    EXPECT_EQ(FindArray(record, "missing"), nullptr);

    // Asking an array or a number for a member is a miss, not a throw.
    EXPECT_EQ(FindMember(*FindArray(record, "list"), "Value"), nullptr);
    EXPECT_EQ(FindMember(record["one"], "Value"), nullptr);
}

TEST(JsonReadTest, TextThatIsNotJsonIsReportedNotThrown) {
    // In order: no text, an object cut off at once, one closing brace too few, text after a
    // complete value, and a byte that cannot occur in UTF-8.
    const char* const damaged[] = {"", "{", R"({"LevelRx":{"Value":1})", R"({"a":1} trailing)", "{\"a\":\"\xff\"}"};
    for (const char* text : damaged) {
        std::string error;
        EXPECT_EQ(Parse(text, &error), std::nullopt) << text;
        EXPECT_NE(error, "") << text;
    }
    // The error pointer may be null when the caller does not want the message.
    EXPECT_EQ(Parse("{\"a\":[]}", nullptr), nlohmann::json::parse("{\"a\":[]}"));
}

} // namespace
