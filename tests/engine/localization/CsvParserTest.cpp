/*
 * Checks that CSV text is split into records of fields, each with the line it starts on, and that
 * broken quoting is reported with its line. Well-formed samples must give no errors. In the
 * damaged ones a bad quote may cost its own row but not the rows after it, and the line numbers
 * must stay right.
 */
#include "engine/localization/CsvParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Aeon::CsvDocument;
using Aeon::ParseCsv;
using Rows = std::vector<std::vector<std::string>>;

// Separates the fields from the line numbers, so that each can be compared with a plain literal.
Rows FieldsOf(const CsvDocument& document) {
    Rows rows;
    for (const auto& record : document.records) {
        rows.push_back(record.fields);
    }
    return rows;
}

std::vector<int> LinesOf(const CsvDocument& document) {
    std::vector<int> lines;
    for (const auto& record : document.records) {
        lines.push_back(record.line);
    }
    return lines;
}

struct WellFormedCase {
    const char* name;
    std::string text;
    Rows rows;
    std::vector<int> lines;
};

TEST(ParseCsv, ReadsWhatSpreadsheetsWrite) {
    const std::vector<WellFormedCase> cases = {
        {"byte order mark and CRLF",
         "\xEF\xBB\xBFkey,English\r\nA,Hello\r\n",
         {{"key", "English"}, {"A", "Hello"}},
         {1, 2}},
        {"LF without a final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"lone CR line ends", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"quoted comma and doubled quotes", "K,\"Hello, \"\"chief\"\"\"\n", {{"K", "Hello, \"chief\""}}, {1}},
        {"line breaks inside quotes become LF",
         "K,\"one\r\ntwo\nthree\"\nL,x\n",
         {{"K", "one\ntwo\nthree"}, {"L", "x"}},
         {1, 4}},
        {"empty and quoted-empty fields", "a,,\"\"\nb,\"\",\n", {{"a", "", ""}, {"b", "", ""}}, {1, 2}},
        {"a trailing comma at the very end", "a,", {{"a", ""}}, {1}},
        {"blank lines are skipped but counted", "\n\na\r\n\r\nb\n", {{"a"}, {"b"}}, {3, 5}},
        {"a quote inside a plain field is kept", "K,say \"hi\"\n", {{"K", "say \"hi\""}}, {1}},
        {"spaces are kept", " a , b \n", {{" a ", " b "}}, {1}},
    };
    for (const auto& c : cases) {
        const CsvDocument document = ParseCsv(c.text);
        EXPECT_TRUE(document.errors.empty()) << c.name;
        EXPECT_EQ(FieldsOf(document), c.rows) << c.name;
        EXPECT_EQ(LinesOf(document), c.lines) << c.name;
    }
}

TEST(ParseCsv, AnUnterminatedQuoteCostsOnlyItsOwnRow) {
    const CsvDocument document = ParseCsv("key,English\nA,\"never closed\nB,fine\r\nC,plain");
    ASSERT_EQ(document.errors.size(), 1u);
    EXPECT_EQ(document.errors[0].line, 2);
    EXPECT_NE(document.errors[0].message.find("never closed"), std::string::npos);
    EXPECT_EQ(FieldsOf(document), (Rows{{"key", "English"}, {"B", "fine"}, {"C", "plain"}}));
    EXPECT_EQ(LinesOf(document), (std::vector<int>{1, 3, 4}));
}

TEST(ParseCsv, TextAfterAClosingQuoteIsAnError) {
    // The stray quote on line 2 pairs with the opening quote of line 4, and "two" follows it. Only line 2 is
    // lost: reading resumes on line 3, where the multi-line field of line 4 reads as one again.
    const CsvDocument document = ParseCsv("key,English\nA,\"oops\nB,fine\nC,\"two\nlines\"\nD,\"x\"y\nE,e\n");
    ASSERT_EQ(document.errors.size(), 2u);
    EXPECT_EQ(document.errors[0].line, 2);
    EXPECT_EQ(document.errors[1].line, 6);
    EXPECT_EQ(FieldsOf(document), (Rows{{"key", "English"}, {"B", "fine"}, {"C", "two\nlines"}, {"E", "e"}}));
    EXPECT_EQ(LinesOf(document), (std::vector<int>{1, 3, 4, 7}));
}

} // namespace
