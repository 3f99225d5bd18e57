/*
 * Checks the text a streaming JSON writer produces, both literally and by parsing it again. Calls
 * are chained to build nested objects and arrays, after which the tests look at the text, whether
 * the document is complete, the error, and the counts of replaced UTF-8 and non-finite numbers.
 * Numbers are compared by bit pattern after a round trip through the parser and the typed reads.
 * Misplaced calls must leave an error in the writer, and clearing it must remove all of that
 * state.
 */
#include "engine/json/JsonWriter.h"
#include "engine/json/JsonRead.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace Aeon::Json;

namespace {

// Reads back the single number of a text the way a record field does: parsed by the JSON library, narrowed.
template <class T> T ReadBack(const std::string& text) {
    const std::optional<nlohmann::json> parsed = Parse(text);
    // Starts at zero, so a failed parse or read still returns a defined value.
    T value{};
    EXPECT_TRUE(parsed.has_value()) << text;
    // Tests parsed first because the EXPECT above does not end the function, and an empty optional
    // must not be dereferenced.
    EXPECT_TRUE(parsed && Read(*parsed, value)) << text;
    return value;
}

TEST(JsonWriterTest, WritesCompactTextInTheOrderMembersWereWritten) {
    JsonWriter w;
    w.BeginObject();
    w.Key("PlayerNameRx").BeginObject().Key("Value").Null().EndObject();
    w.Key("LevelRx").BeginObject().Key("Value").Int(1).EndObject();
    w.Key("AllResourcesAmountRx").BeginObject().Key("Value").Double(1.5).EndObject();
    w.Key("ViewedPrivacyNoticeRx").BeginObject().Key("Value").Bool(false).EndObject();
    w.Key("CivilizationsRx").BeginArray();
    // This element stays open across two statements; the second EndObject at the end of the next
    // line closes it, and the empty object after it must get a comma.
    w.BeginObject().Key("CivilizationTypeRx").BeginObject().Key("Value").Int(-1).EndObject();
    w.Key("PrestigeRx").BeginObject().Key("Value").Int(1).EndObject().EndObject();
    w.BeginObject().EndObject();
    w.EndArray();
    w.Key("completedStages").BeginArray().Int(1).Int(2).EndArray();
    // Empty containers side by side check that the comma belongs between elements and does not
    // appear after an opening bracket: [[],{}].
    w.Key("Nested").BeginArray().BeginArray().EndArray().BeginObject().EndObject().EndArray();
    w.Key("AppVersion").String("Player");
    w.EndObject();

    EXPECT_TRUE(w.IsComplete()) << w.Error();
    EXPECT_EQ(w.Text(), R"({"PlayerNameRx":{"Value":null},"LevelRx":{"Value":1},"AllResourcesAmountRx":{"Value":1.5},)"
                        R"("ViewedPrivacyNoticeRx":{"Value":false},"CivilizationsRx":[{"CivilizationTypeRx":)"
                        R"({"Value":-1},"PrestigeRx":{"Value":1}},{}],"completedStages":[1,2],"Nested":[[],{}],)"
                        R"("AppVersion":"Player"})");

    // Taking the text leaves the writer empty, and an empty writer is not complete, since no value
    // has been written.
    const std::string text = w.TakeText();
    EXPECT_EQ(w.Text(), "");
    EXPECT_FALSE(w.IsComplete());
    EXPECT_TRUE(Parse(text).has_value());
}

TEST(JsonWriterTest, IntegersKeepEveryDigit) {
    JsonWriter w;
    // The lowest 64-bit value is the hard one: its magnitude, 9223372036854775808, does not fit in
    // a signed 64-bit integer, so it cannot be written by negating it first.
    w.BeginArray()
        .Int(0)
        .Int(-7)
        .Int(std::numeric_limits<std::int64_t>::max())
        .Int(std::numeric_limits<std::int64_t>::min());
    w.EndArray();
    EXPECT_EQ(w.Text(), "[0,-7,9223372036854775807,-9223372036854775808]");
}

TEST(JsonWriterTest, EscapesWhatJsonRequiresAndPassesValidUtf8Through) {
    struct EscapeCase {
        // A std::string rather than a char pointer, because one case contains a NUL, which would
        // otherwise end the text early.
        std::string in;
        std::string out;
        int replaced;
    };
    const EscapeCase cases[] = {
        {"plain", R"("plain")", 0},
        {"say \"hi\"", R"("say \"hi\"")", 0},
        {"C:\\saves\\", R"("C:\\saves\\")", 0},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")", 0},
        {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")", 0},
        {"/ and \x7f stay", "\"/ and \x7f stay\"", 0},
        {"Имя \xE2\x80\x94 \xF0\x9F\x8E\xAE", "\"Имя \xE2\x80\x94 \xF0\x9F\x8E\xAE\"", 0},
        // Not UTF-8: one replacement per longest broken start, as readers would otherwise reject the text.
        {"a\xff!", "\"a\xEF\xBF\xBD!\"", 1},
        {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\"", 1},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", 2},                                   // overlong slash
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", 3},                   // surrogate half
        {"\xF4\x90\x80\x80!", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!\"", 4}, // above U+10FFFF
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.out);
        JsonWriter w;
        // The text is used as key and as value, so both paths must escape alike and each
        // replacement counts twice: the overlong slash has 2 broken bytes and gives a count of 4.
        w.BeginObject().Key(c.in).String(c.in).EndObject();
        EXPECT_EQ(w.Text(), "{" + c.out + ":" + c.out + "}");
        EXPECT_EQ(w.InvalidUtf8Count(), 2 * c.replaced);

        const std::optional<nlohmann::json> parsed = Parse(w.Text());
        ASSERT_TRUE(parsed.has_value());
        // Replaced bytes cannot be recovered, so only unchanged texts are read back. The lookup by
        // the original key also proves that the key survived.
        if (c.replaced == 0) {
            std::string back;
            EXPECT_TRUE(ReadMember(*parsed, c.in, back));
            EXPECT_EQ(back, c.in);
        }
    }
}

TEST(JsonWriterTest, FloatsAndDoublesTakeTheirShortestExactText) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // Negative zero keeps its ".0" because "-0" would be parsed as an integer, which has no signed
    // zero. The choice between forms goes by length: 100 takes three characters against five for
    // 1e+02, while 1e+10 beats eleven digits.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {0.0f, "0"},
        {-0.0f, "-0.0"},
        {1e10f, "1e+10"},
        {16777216.0f, "16777216"},
        // Written out whole where that is no longer than the exponent form; digits are exact, not padded.
        {123456792.0f, "123456792"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        // Its shortest digits, "7.038531e-26", read as a double and narrowed, land on the next float up.
        {7.038531e-26f, "7.038530691851209e-26"},
    };
    for (const FloatCase& c : floats) {
        JsonWriter w;
        w.Float(c.value);
        EXPECT_EQ(w.Text(), c.text);
        // Compares bits because == holds between 0.0 and -0.0 and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadBack<float>(w.Text())), std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }

    struct DoubleCase {
        double value;
        const char* text;
    };
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal is already ...992 before
    // the writer sees it. 123456789012345683968 has 21 digits, one character less than
    // 1.2345678901234568e+20, so it is written whole. The widened 0.1f needs more digits than the
    // float did, since neighbouring doubles lie much closer together.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0, "1"},
        {-0.0, "-0.0"},
        {1e21, "1e+21"},
        {1e-7, "1e-07"},
        {123456789012345683968.0, "123456789012345683968"},
        {9007199254740993.0, "9007199254740992"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
    };
    for (const DoubleCase& c : doubles) {
        JsonWriter w;
        w.Double(c.value);
        EXPECT_EQ(w.Text(), c.text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadBack<double>(w.Text())), std::bit_cast<std::uint64_t>(c.value))
            << c.text;
    }
}

TEST(JsonWriterTest, RandomFloatsAndDoublesReadBackBitForBit) {
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    // 40 batches of 5000 make 200,000 floats and as many doubles, while each parsed document stays
    // moderate in size.
    constexpr int Batches = 40;
    constexpr int PerBatch = 5000;
    for (int batch = 0; batch < Batches; ++batch) {
        std::vector<float> floats;
        std::vector<double> doubles;
        while (static_cast<int>(floats.size()) < PerBatch) {
            // Uniform over bit patterns, so that every exponent, subnormals included, comes up.
            const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            const auto d = std::bit_cast<double>(random());
            // Infinities and NaNs are written as null and could not be read back. A pair is
            // dropped if either half is non-finite, which keeps both lists the same length for the
            // shared index below.
            if (std::isfinite(f) && std::isfinite(d)) {
                floats.push_back(f);
                doubles.push_back(d);
            }
        }
        JsonWriter w;
        w.BeginObject().Key("Floats").BeginArray();
        for (float f : floats) {
            w.Float(f);
        }
        w.EndArray().Key("Doubles").BeginArray();
        for (double d : doubles) {
            w.Double(d);
        }
        w.EndArray().EndObject();
        ASSERT_TRUE(w.IsComplete());

        const std::optional<nlohmann::json> parsed = Parse(w.Text());
        ASSERT_TRUE(parsed.has_value());
        const nlohmann::json* floatArray = FindArray(*parsed, "Floats");
        const nlohmann::json* doubleArray = FindArray(*parsed, "Doubles");
        // Must stop here on failure, since both pointers are dereferenced next.
        ASSERT_TRUE(floatArray != nullptr && doubleArray != nullptr);
        ASSERT_EQ(floatArray->size(), floats.size());
        ASSERT_EQ(doubleArray->size(), doubles.size());
        for (size_t i = 0; i < floats.size(); ++i) {
            float f = 0;
            double d = 0;
            ASSERT_TRUE(Read((*floatArray)[i], f));
            ASSERT_TRUE(Read((*doubleArray)[i], d));
            // ASSERT ends the test at the first mismatch instead of printing thousands, and the
            // streamed value tells which number failed.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
            ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(doubles[i])) << doubles[i];
        }
    }
}

TEST(JsonWriterTest, NonFiniteNumbersAreWrittenAsNullAndReadBackAsTheDefault) {
    JsonWriter w;
    w.BeginArray();
    // JSON has no spelling for these values. The three here become null and are counted, while the
    // finite 2.0 is not.
    w.Float(std::numeric_limits<float>::quiet_NaN()).Float(std::numeric_limits<float>::infinity());
    w.Double(-std::numeric_limits<double>::infinity()).Double(2.0);
    w.EndArray();
    EXPECT_EQ(w.Text(), "[null,null,null,2]");
    EXPECT_EQ(w.NonFiniteCount(), 3);

    const std::optional<nlohmann::json> parsed = Parse(w.Text());
    ASSERT_TRUE(parsed.has_value());
    double resources = 1.0;
    // A null is refused by the read of a double, so the caller's 1.0 stays in force.
    EXPECT_FALSE(Read((*parsed)[2], resources));
    EXPECT_EQ(resources, 1.0);
}

TEST(JsonWriterTest, CallsOutOfOrderAreRefusedAndReported) {
    struct Sequence {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and work only on
        // the writer they are given.
        void (*write)(JsonWriter&);
    };
    const Sequence bad[] = {
        {"key outside an object", [](JsonWriter& w) { w.Key("LevelRx").Int(1); }},
        {"value where a key is due", [](JsonWriter& w) { w.BeginObject().Int(1).EndObject(); }},
        {"key inside an array", [](JsonWriter& w) { w.BeginArray().Key("a").EndArray(); }},
        {"two keys in a row", [](JsonWriter& w) { w.BeginObject().Key("a").Key("b").Int(1).EndObject(); }},
        {"object closed after a bare key", [](JsonWriter& w) { w.BeginObject().Key("a").EndObject(); }},
        {"array closed as an object", [](JsonWriter& w) { w.BeginArray().EndObject(); }},
        {"object closed as an array", [](JsonWriter& w) { w.BeginObject().EndArray(); }},
        {"two values at the top", [](JsonWriter& w) { w.Int(1).Int(2); }},
    };
    // The calls after the wrong one must not hide the error. In the last case Int(1) alone would
    // be a complete document; the second value spoils it.
    for (const Sequence& s : bad) {
        JsonWriter w;
        s.write(w);
        EXPECT_FALSE(w.IsComplete()) << s.what;
        EXPECT_NE(w.Error(), "") << s.what;
    }

    // Being unfinished is not an error: the open object makes the document incomplete, but the
    // message stays empty until a call is out of place.
    JsonWriter unfinished;
    unfinished.BeginObject().Key("a").Int(1);
    EXPECT_FALSE(unfinished.IsComplete());
    EXPECT_EQ(unfinished.Error(), "");

    // Clear starts over: the writer is usable again with nothing carried over.
    JsonWriter w;
    // Each round leaves something different behind, first an error and then a non-finite count of
    // 1, so the checks at the end show that both are cleared.
    w.Int(1).Int(2);
    w.Clear();
    w.BeginArray().Float(std::numeric_limits<float>::quiet_NaN()).EndArray();
    w.Clear();
    w.BeginObject().EndObject();
    EXPECT_TRUE(w.IsComplete());
    EXPECT_EQ(w.Text(), "{}");
    EXPECT_EQ(w.NonFiniteCount(), 0);
}

} // namespace
