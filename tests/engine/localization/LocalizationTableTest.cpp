/*
 * Checks a table of translated texts loaded from CSV sheets, either one at a time or as a folder.
 * The fixture routes the table's reports into a list, so each test can check what was complained
 * about as well as what was returned. Lookups go from the current language to English and then to
 * the key itself. Loading keeps the good rows of a damaged sheet, and language changes are
 * announced to listeners, who may change the listener list meanwhile.
 */
#include "engine/localization/LocalizationTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Aeon::LocalizationSeverity;
using Aeon::LocalizationTable;

struct Report {
    LocalizationSeverity severity;
    std::string message;
};

class LocalizationTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.SetSink([this](LocalizationSeverity severity, std::string_view message) {
            // The message arrives as a view, so it is copied to be readable after the call
            // returns.
            reports.push_back({severity, std::string(message)});
        });
    }

    // Leaves out warnings, such as the one for a missing key, so that tests of loading count
    // errors alone.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& r : reports) {
            if (r.severity == LocalizationSeverity::Error) {
                errors.push_back(r.message);
            }
        }
        return errors;
    }

    LocalizationTable table;
    std::vector<Report> reports;
};

// KEY_ON lacks Russian to exercise the fallback and KEY_EMPTY lacks all three texts. KEY_BONUS_FOR
// is quoted because its English text contains a comma.
constexpr const char* MainSheet = "key,English,Russian,French\n"
                                  "KEY_LEVEL,Level,Уровень,Niveau\n"
                                  "KEY_ON,On,,Activé\n"
                                  "KEY_BONUS_FOR,\"x2, for {0} min\",\"x2 на {0} мин\",\"x2 pendant {0} min\"\n"
                                  "KEY_EMPTY,,,\n";

TEST_F(LocalizationTableTest, LooksUpTheCurrentLanguageAndFallsBackToEnglish) {
    ASSERT_TRUE(table.LoadSheet(MainSheet, "Main.csv"));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "Russian", "French"}));
    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_EQ(table.Get("KEY_LEVEL"), "Level");

    ASSERT_TRUE(table.SetLanguage("Russian"));
    EXPECT_EQ(table.Get("KEY_LEVEL"), "Уровень");
    EXPECT_EQ(table.Get("KEY_ON"), "On"); // no Russian text: English
    EXPECT_EQ(table.Format("KEY_BONUS_FOR", 5), "x2 на 5 мин");

    ASSERT_TRUE(table.SetLanguage("French"));
    EXPECT_EQ(table.Get("KEY_ON"), "Activé");
    // Falling back to English for KEY_ON is normal and must not be reported.
    EXPECT_TRUE(reports.empty());
}

TEST_F(LocalizationTableTest, AMissingKeyShowsItselfAndIsReportedOnce) {
    ASSERT_TRUE(table.LoadSheet(MainSheet, "Main.csv"));
    EXPECT_EQ(table.Get("KEY_NOPE"), "KEY_NOPE");
    EXPECT_EQ(table.Get("KEY_NOPE"), "KEY_NOPE");
    EXPECT_EQ(table.Get("KEY_EMPTY"), "KEY_EMPTY"); // present, but no text in any language
    // With no text to fill in, the key itself serves as the pattern, so its {0} is still replaced.
    EXPECT_EQ(table.Format("KEY_ALSO_NOPE_{0}", "x"), "KEY_ALSO_NOPE_x");
    // Four lookups make three reports: the repeated KEY_NOPE counts once, then KEY_EMPTY and the
    // formatted key.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].severity, LocalizationSeverity::Warning);
    EXPECT_NE(reports[0].message.find("KEY_NOPE"), std::string::npos);
    EXPECT_NE(reports[1].message.find("KEY_EMPTY"), std::string::npos);
}

TEST_F(LocalizationTableTest, ColumnOrderComesFromTheHeaderAndExtraLanguagesWork) {
    // The key column is recognised in spite of its capital letter and trailing space.
    ASSERT_TRUE(table.LoadSheet("Key , French,English,German\r\nKEY_LEVEL,Niveau,Level,Stufe\r\n", "Extra.csv"));
    ASSERT_TRUE(table.LoadSheet("key,English,Russian\nKEY_ON,On,Вкл\n", "Second.csv"));
    // Languages keep the order in which they were first seen: the second sheet's English is
    // already known, so only Russian is appended.
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"French", "English", "German", "Russian"}));

    ASSERT_TRUE(table.SetLanguage("German"));
    EXPECT_EQ(table.Get("KEY_LEVEL"), "Stufe");
    EXPECT_EQ(table.Get("KEY_ON"), "On"); // the second sheet has no German
    ASSERT_TRUE(table.SetLanguage("Russian"));
    EXPECT_EQ(table.Get("KEY_LEVEL"), "Level");
    EXPECT_EQ(table.Get("KEY_ON"), "Вкл");
}

TEST_F(LocalizationTableTest, AMalformedSheetNamesFileAndLineAndTheRestStillLoads) {
    // Rows 3 and 8 have too few and too many fields, row 4 repeats a key, row 5 never closes its
    // quote, row 7 has no key and row 9 is not valid UTF-8. The four keys A, B, C and D remain.
    const std::string sheet = "key,English,Russian,French\n"                 // 1
                              "KEY_A,A,А,A\n"                                // 2
                              "KEY_SHORT,only English\n"                     // 3
                              "KEY_A,again,снова,encore\n"                   // 4
                              "KEY_QUOTE,\"never closed,x,y\n"               // 5
                              "KEY_B,\"B, with comma\",Б,B\n"                // 6
                              ",no key,нет,non\n"                            // 7
                              "KEY_LONG,a,b,c,d\n"                           // 8
                              "KEY_BAD,\xC3\x28,x,y\n"                       // 9
                              "KEY_C,\"multi\nline\",\"две\nстроки\",deux\n" // 10-11
                              "KEY_D,D,Д,D\n";                               // 12
    // False means that something was reported, not that nothing was loaded.
    EXPECT_FALSE(table.LoadSheet(sheet, "Main.csv"));

    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 6u);
    const char* expectedStarts[] = {
        "Main.csv:3:", "Main.csv:4:", "Main.csv:5:", "Main.csv:7:", "Main.csv:8:", "Main.csv:9:"};
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].rfind(expectedStarts[i], 0), 0u) << errors[i];
    }
    EXPECT_NE(errors[1].find("duplicate key \"KEY_A\""), std::string::npos) << errors[1];
    // A duplicate is reported where it occurs, and the message also gives the place of the first
    // definition.
    EXPECT_NE(errors[1].find("Main.csv:2"), std::string::npos) << errors[1];

    EXPECT_EQ(table.Get("KEY_A"), "A"); // the first definition wins
    EXPECT_EQ(table.Get("KEY_B"), "B, with comma");
    EXPECT_EQ(table.Get("KEY_C"), "multi\nline");
    EXPECT_EQ(table.Get("KEY_D"), "D");
    EXPECT_FALSE(table.HasKey("KEY_SHORT"));
    EXPECT_FALSE(table.HasKey("KEY_LONG"));
    EXPECT_FALSE(table.HasKey("KEY_BAD"));
    EXPECT_EQ(table.KeyCount(), 4u);
}

TEST_F(LocalizationTableTest, ASheetWithoutAKeyColumnIsSkipped) {
    EXPECT_FALSE(table.LoadSheet("English,Russian\nLevel,Уровень\n", "Odd.csv"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Odd.csv:1:", 0), 0u);
    EXPECT_EQ(table.KeyCount(), 0u);
    // A refused header must not leave its column names behind as languages.
    EXPECT_TRUE(table.Languages().empty());
}

TEST_F(LocalizationTableTest, FormatTakesTextsAndNumbers) {
    // Doubled braces stand for single ones, so {{{3}}} is an opening brace, the placeholder {3}
    // and a closing brace.
    ASSERT_TRUE(table.LoadSheet("key,English\nK,{0} has {1} pearls ({2}%) {{{3}}}\n", "F.csv"));
    // There is no fourth argument, so {3} stays as written and the result is {{3}}; with the four
    // strings below it becomes {3}.
    EXPECT_EQ(table.Format("K", "Chief", 12, 2.5), "Chief has 12 pearls (2.5%) {{3}}");
    const std::vector<std::string> args = {"A", "1", "2", "3"};
    EXPECT_EQ(table.Format("K", args), "A has 1 pearls (2%) {3}");
    // Without arguments the placeholders remain, but doubled braces are still reduced.
    EXPECT_EQ(table.Format("K"), "{0} has {1} pearls ({2}%) {{3}}");
}

TEST_F(LocalizationTableTest, ListenersHearOnlyRealChanges) {
    ASSERT_TRUE(table.LoadSheet(MainSheet, "Main.csv"));
    std::vector<std::string> heard;
    const int id = table.AddLanguageChangedListener([&](const std::string& language) { heard.push_back(language); });

    // Choosing the current language succeeds without telling anyone, so true does not mean that a
    // change took place.
    EXPECT_TRUE(table.SetLanguage("English")); // already current
    EXPECT_FALSE(table.SetLanguage("Klingon"));
    EXPECT_FALSE(table.SetLanguage("russian")); // names are exact
    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_TRUE(table.SetLanguage("French"));
    EXPECT_TRUE(table.SetLanguage("French"));
    EXPECT_EQ(heard, (std::vector<std::string>{"French"}));

    EXPECT_TRUE(table.RemoveListener(id));
    // An id works once: removing it again returns false.
    EXPECT_FALSE(table.RemoveListener(id));
    EXPECT_TRUE(table.SetLanguage("Russian"));
    EXPECT_EQ(heard, (std::vector<std::string>{"French"}));
}

TEST_F(LocalizationTableTest, ListenersMayAddAndRemoveListenersWhileBeingTold) {
    ASSERT_TRUE(table.LoadSheet(MainSheet, "Main.csv"));
    std::vector<std::string> calls;
    // Captured by reference, because the first listener is registered before the second one's id
    // exists. It reads the id when it is called.
    int second = 0;
    table.AddLanguageChangedListener([&](const std::string&) {
        calls.push_back("first");
        table.RemoveListener(second);
        table.AddLanguageChangedListener([&](const std::string& language) { calls.push_back("added " + language); });
    });
    second = table.AddLanguageChangedListener([&](const std::string&) { calls.push_back("second"); });

    ASSERT_TRUE(table.SetLanguage("French"));
    // The second listener was registered when the round began, yet it is not called once removed.
    // The one added during the round has to wait for the next change.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    calls.clear();
    ASSERT_TRUE(table.SetLanguage("Russian"));
    // The first listener adds another copy in this round too, but that one waits as well, so
    // "added Russian" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added Russian"}));
}

class LocalizationFolderTest : public LocalizationTableTest {
protected:
    void SetUp() override {
        // Without the base SetUp no sink would be set, and the error lists would stay empty.
        LocalizationTableTest::SetUp();
        // The test's name is part of the path, so that tests of this fixture do not share files.
        folder = std::filesystem::temp_directory_path() /
                 ("aeon_localization_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left, since stray sheets would
        // change the key counts.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as given on platforms that would translate them. The
        // temporary stream closes the file at the end of the statement, before the table reads it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

TEST_F(LocalizationFolderTest, ReadsEverySheetOfTheFolder) {
    Write("Main.csv", "\xEF\xBB\xBFkey,English,Russian,French\r\nKEY_LEVEL,Level,Уровень,Niveau\r\n");
    Write("Tutorial.CSV", "key,English,Russian,French\nKEY_HI,Hi,Привет,Salut\n");
    Write("notes.txt", "not,a,sheet\n");
    ASSERT_TRUE(table.LoadFolder(folder));
    // Two keys: the extension is matched regardless of case, so Tutorial.CSV is read, and
    // notes.txt is ignored.
    EXPECT_EQ(table.KeyCount(), 2u);
    ASSERT_TRUE(table.SetLanguage("French"));
    EXPECT_EQ(table.Get("KEY_HI"), "Salut");

    // Loading again replaces the table rather than adding duplicates; the language stays.
    Write("Tutorial.CSV", "key,English,Russian,French\nKEY_BYE,Bye,Пока,Salut\n");
    ASSERT_TRUE(table.LoadFolder(folder));
    EXPECT_EQ(table.KeyCount(), 2u);
    EXPECT_FALSE(table.HasKey("KEY_HI"));
    EXPECT_EQ(table.CurrentLanguage(), "French");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LocalizationFolderTest, ADuplicateAcrossSheetsNamesBothPlaces) {
    Write("A.csv", "key,English\nKEY_X,first\n");
    Write("B.csv", "key,English\n\nKEY_X,second\n");
    EXPECT_FALSE(table.LoadFolder(folder));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("B.csv:3:", 0), 0u) << Errors()[0];
    EXPECT_NE(Errors()[0].find("A.csv:2"), std::string::npos) << Errors()[0];
    EXPECT_EQ(table.Get("KEY_X"), "first");
}

TEST_F(LocalizationFolderTest, AMissingOrEmptyFolderIsAnError) {
    EXPECT_FALSE(table.LoadFolder(folder / "absent"));
    // SetUp has created this folder but no sheet was written to it, so it fails just as the absent
    // one does, with one error for each.
    EXPECT_FALSE(table.LoadFolder(folder));
    EXPECT_EQ(Errors().size(), 2u);
}

} // namespace
