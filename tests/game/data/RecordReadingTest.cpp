// A stored text is read straight into the record, and parsed as a document only when that read does not take it.
// Whatever the text, a load must end exactly as the document read alone ends it: the same record, the same status,
// the same log lines and the same store afterwards (damaged copies included).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>

#include "engine/json/JsonWriter.h"
#include "game/managers/MSave.h"
#include "tests/game/data/SaveFixtures.h"
#include "tests/support/LateGame.h"

namespace {

using namespace SaveFixtures;
using Tessel::Aeonfold::Managers::LoadStatus;
using Tessel::Aeonfold::Managers::MSave;
using Tessel::Aeonfold::Managers::RecordParsing;

// Everything a load leaves behind that a player or a later start could see.
struct LoadOutcome {
    LoadStatus status = LoadStatus::NotStored;
    // Kept as text, so two records compare through everything they write, and a mismatch is
    // printed readably.
    std::string record;
    // Each entry is the level's number, a space and the line's text, so a changed level counts as
    // a difference too.
    std::vector<std::string> log;
    // Key and text of each stored entry, including copies of damaged texts, in the order in which
    // the store lists its keys.
    std::vector<std::pair<std::string, std::string>> store;
};

// Writes the record through its own Write into a new writer, without going through the store or
// MSave's saving.
template <class Record> std::string TextOf(const Record& record) {
    Aeon::Json::JsonWriter writer;
    record.Write(writer);
    return writer.Text();
}

// Gives each test a Load that runs one text through MSave with a chosen way of parsing and
// collects all its effects. A test calls it once with Document, which serves as the measure, and
// once with Direct, then compares the two outcomes.
class RecordReadingTest : public ::testing::Test {
protected:
    Aeon::Testing::TestRuntime rt;

    Aeon::Storage::MemoryKeyValueStore& Store() { return rt.Fakes().store; }

    template <class Record> LoadOutcome Load(std::string_view key, const std::string& text, RecordParsing parsing) {
        // Both runs must start from the same state. If the first run's copy were still there, a
        // second one in the same second would have to store its copy under a name ending in .2,
        // and the stores would differ for no fault of the reader.
        Store().DeleteAll();
        rt.Logs().Clear();
        Store().Set(key, text);
        const auto loaded = MSave::LoadWithStatus<Record>(key, parsing);
        LoadOutcome outcome;
        // Status and record are taken from the load's result, the rest from what it left in the
        // log and the store.
        outcome.status = loaded.status;
        outcome.record = TextOf(*loaded.record);
        for (const auto& line : rt.Logs().Lines())
            outcome.log.push_back(std::to_string(static_cast<int>(line.level)) + " " + line.text);
        for (const std::string& stored : Store().Keys())
            outcome.store.emplace_back(stored, Store().Get(stored).value_or("<missing>"));
        return outcome;
    }
};

// One text with its expected outcome; the name appears in the trace when a check fails.
struct Case {
    std::string name;
    std::string text;
    // Whether the direct read takes the text whole; when it does not, the document decides.
    bool takenDirectly;
    // Expected from both ways of parsing, whichever one takes the text in the end.
    LoadStatus status;
};

// Changes the first occurrence only. If the wanted part is not there, the test fails instead of
// going on with an unchanged, sound text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The check above does not stop the function, and replace would throw if given npos as its
    // position.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The outer object counts as the first level, so depth 32 means 31 arrays inside it. The depth
// must be at least 1. The level after the arrays shows whether reading goes on correctly behind an
// unknown member.
std::string Nested(int depth) {
    return R"({"Unknown":)" + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + R"(,"LevelRx":{"Value":2}})";
}

std::vector<Case> GameCases() {
    const std::string late = Aeon::Testing::LateGameRecord();
    GameData every;
    FillEveryField(every);
    // The writer's own text for a record with every field set.
    const std::string everyText = TextOf(every);
    // The library keeps an object's members sorted by name, so this gives the same record in
    // another order and with whitespace. The direct read must not depend on the order in which the
    // game writes.
    const std::string lateDocument = nlohmann::json::parse(late).dump(2); // indented, members sorted by name
    constexpr LoadStatus Loaded = LoadStatus::Loaded;
    constexpr LoadStatus Damaged = LoadStatus::ReplacedDamaged;
    // Three groups matter: texts the direct read takes, texts it refuses but the document accepts,
    // and damaged ones. Refusing is allowed for a sound text, since the document then decides;
    // taking a text the document would refuse or read differently is not. Many rows come in pairs
    // around a limit: depth 32 loads and 33 does not, and a level of 2147483647 fits an int while
    // 2147483648 is damaged. The row with a NUL gives its length of 10, because the literal would
    // otherwise end at that NUL.
    return {
        // Sound records, as the game writes them and as other hands could.
        {"late game", late, true, Loaded},
        {"every field", everyText, true, Loaded},
        {"fresh", FreshGameDataText, true, Loaded},
        {"late game indented, members sorted", lateDocument, true, Loaded},
        {"whitespace everywhere", " \t\r\n{ \"LevelRx\" :\n{ \"Value\" : 3 } ,\"HumansRx\" : [ ] }\n ", true, Loaded},
        {"unknown members at every level",
         R"({"Unknown":{"Value":[1,{"a":null,"b":"\u00e9"}],"x":-0.5e-3},"LevelRx":{"Value":4,"Other":[true]},)"
         R"("HumansRx":[{"Extra":{},"LevelRx":{"Value":6}}],"TutorialDataRx":{"Value":{"more":[],"tutorialStage":2}}})",
         true, Loaded},
        {"empty object", "{}", true, Loaded},
        {"wrappers without a value", R"({"LevelRx":{},"PlayerNameRx":{"Other":1},"TutorialDataRx":{}})", true, Loaded},
        {"null numbers, null text, null tutorial",
         R"({"LevelRx":{"Value":null},"ExperienceRx":{"Value":null},"ViewedPrivacyNoticeRx":{"Value":null},)"
         R"("PlayerNameRx":{"Value":null},"TutorialDataRx":{"Value":null}})",
         true, Loaded},
        {"whole numbers in other spellings",
         R"({"LevelRx":{"Value":2.0},"LastOpenedCivRx":{"Value":1e1},"CivilizationsRx":[{"LevelRx":{"Value":-0.0},)"
         R"("CivilizationTypeRx":{"Value":4},"PrestigeRx":{"Value":2147483647}},{"CivilizationTypeRx":{"Value":-99}}]})",
         true, Loaded},
        {"numbers at the edges of their fields",
         R"({"ExperienceRx":{"Value":18446744073709551615},"AllResourcesAmountRx":{"Value":18446744073709551616},)"
         R"("LastPlayWallTimeRx":{"Value":-9223372036854775809},"LastPlayTimeRx":{"Value":3.4028235e38},)"
         R"("BonusTimerLeftRx":{"Value":-1.17549435E-38},"UnfocusedBonusTimeRx":{"Value":1e-30},)"
         R"("LevelRx":{"Value":-2147483648}})",
         true, Loaded},
        {"a number below a double's smallest step", R"({"ExperienceRx":{"Value":1e-400}})", false, Loaded},
        {"escapes in texts and keys",
         R"({"PlayerNameRx":{"Value":"\"\\\/\b\f\n\r\t\u0041\u00e9\u4e2d\ud83d\ude00\u0000"},"Level\u0052x":{"Value":9}})",
         true, Loaded},
        {"completed stages empty and tutorial members missing",
         R"({"TutorialDataRx":{"Value":{"completedStages":[],"tutorialIsCompleted":true}}})", true, Loaded},
        {"anything in the version, which is never read", R"({"AppVersion":[{"Value":17}],"LevelRx":{"Value":5}})", true,
         Loaded},
        {"nested 32 deep", Nested(32), true, Loaded},
        // A document keeps the last of a member given twice, whatever the first held.
        {"member given twice", R"({"LevelRx":{"Value":1},"LevelRx":{"Value":2}})", false, Loaded},
        {"first of two of the wrong type", R"({"LevelRx":"x","LevelRx":{"Value":3}})", false, Loaded},
        {"value given twice", R"({"LevelRx":{"Value":"x","Value":3}})", false, Loaded},
        {"collection given twice",
         R"({"HumansRx":[{"LevelRx":{"Value":1}}],"HumansRx":[{"LevelRx":{"Value":2}},{"LevelRx":{"Value":3}}]})",
         false, Loaded},
        {"byte order mark", "\xEF\xBB\xBF" + late, false, Loaded},
        {"NUL after the record", late + std::string("\0 trailing", 10), false, Loaded},

        // Damaged: cut short.
        {"truncated to a third", late.substr(0, late.size() / 3), false, Damaged},
        {"truncated inside a string", late.substr(0, late.find("Player") + 3), false, Damaged},
        {"last brace missing", late.substr(0, late.size() - 1), false, Damaged},
        {"empty text", "", false, Damaged},
        {"only whitespace", " \n", false, Damaged},
        // Not an object.
        {"array", "[" + late + "]", false, Damaged},
        {"number", "42", false, Damaged},
        {"null", "null", false, Damaged},
        {"string", R"("GameData")", false, Damaged},
        // Wrong types, at every level.
        {"name a number", R"({"PlayerNameRx":{"Value":7}})", false, Damaged},
        {"level with a fraction", R"({"LevelRx":{"Value":2.5}})", false, Damaged},
        {"level a text", R"({"LevelRx":{"Value":"3"}})", false, Damaged},
        {"level beyond int", R"({"LevelRx":{"Value":2147483648}})", false, Damaged},
        {"level below int", R"({"LevelRx":{"Value":-2147483649}})", false, Damaged},
        {"switch a number", R"({"ViewedPrivacyNoticeRx":{"Value":1}})", false, Damaged},
        {"float beyond float", R"({"LastPlayTimeRx":{"Value":1e39}})", false, Damaged},
        {"bare value without wrapper", R"({"LevelRx":3})", false, Damaged},
        {"civilization null", R"({"CivilizationsRx":[{"CivilizationTypeRx":{"Value":null}}]})", false, Damaged},
        {"collection an object", R"({"HumansRx":{"Value":[]}})", false, Damaged},
        {"collection null", R"({"HumansRx":null})", false, Damaged},
        {"element not an object", R"({"HumansRx":[{},7]})", false, Damaged},
        {"wrong type deep in a late game",
         Replaced(late, R"("LevelRx":{"Value":15}}])", R"("LevelRx":{"Value":"15"}}])"), false, Damaged},
        {"tutorial a text", R"({"TutorialDataRx":{"Value":"done"}})", false, Damaged},
        {"tutorial an array", R"({"TutorialDataRx":{"Value":[]}})", false, Damaged},
        {"stage a switch", R"({"TutorialDataRx":{"Value":{"tutorialStage":true}}})", false, Damaged},
        {"stage null", R"({"TutorialDataRx":{"Value":{"tutorialStage":null}}})", false, Damaged},
        {"completed null", R"({"TutorialDataRx":{"Value":{"tutorialIsCompleted":null}}})", false, Damaged},
        {"stage list with a text", R"({"TutorialDataRx":{"Value":{"completedStages":[1,"two"]}}})", false, Damaged},
        {"stage list an object", R"({"TutorialDataRx":{"Value":{"completedStages":{}}}})", false, Damaged},
        // Wrong nesting.
        {"collection of collections", R"({"CivilizationsRx":[[{"LevelRx":{"Value":1}}]]})", false, Damaged},
        {"wrapper in a wrapper", R"({"LevelRx":{"Value":{"Value":1}}})", false, Damaged},
        {"nested 33 deep", Nested(33), false, Damaged},
        {"larger than any record", std::string(5u * 1024u * 1024u, ' ') + "{}", false, Damaged},
        // Numbers that are no JSON, or beyond a double.
        {"huge number", R"({"ExperienceRx":{"Value":1e400}})", false, Damaged},
        {"huge negative number", R"({"ExperienceRx":{"Value":-1e400}})", false, Damaged},
        {"NaN", R"({"ExperienceRx":{"Value":NaN}})", false, Damaged},
        {"infinity", R"({"ExperienceRx":{"Value":Infinity}})", false, Damaged},
        {"leading zero", R"({"LevelRx":{"Value":01}})", false, Damaged},
        {"bare point", R"({"ExperienceRx":{"Value":.5}})", false, Damaged},
        {"point without digits", R"({"ExperienceRx":{"Value":5.}})", false, Damaged},
        {"exponent without digits", R"({"ExperienceRx":{"Value":5e}})", false, Damaged},
        {"plus sign", R"({"ExperienceRx":{"Value":+5}})", false, Damaged},
        {"minus alone", R"({"ExperienceRx":{"Value":-}})", false, Damaged},
        // Texts that are no JSON.
        {"not JSON at all", "this is not JSON", false, Damaged},
        {"misspelt literal", R"({"ViewedPrivacyNoticeRx":{"Value":tru}})", false, Damaged},
        {"trailing comma in an object", R"({"LevelRx":{"Value":1},})", false, Damaged},
        {"trailing comma in an array", R"({"HumansRx":[{},]})", false, Damaged},
        {"missing comma", R"({"LevelRx":{"Value":1} "ExperienceRx":{"Value":1}})", false, Damaged},
        {"missing colon", R"({"LevelRx" {"Value":1}})", false, Damaged},
        {"unquoted key", R"({LevelRx:{"Value":1}})", false, Damaged},
        {"something after the record", late + " x", false, Damaged},
        {"two records", FreshGameDataText + FreshGameDataText, false, Damaged},
        {"broken inside an unknown member", R"({"Unknown":[1,2,}],"LevelRx":{"Value":1}})", false, Damaged},
        {"invalid UTF-8 in a text", "{\"PlayerNameRx\":{\"Value\":\"Pl\xC3\x28yer\"}}", false, Damaged},
        {"invalid UTF-8 in a key", "{\"\xF5\x80\x80\x80\":1}", false, Damaged},
        {"raw line break in a text", "{\"PlayerNameRx\":{\"Value\":\"Pl\nayer\"}}", false, Damaged},
        {"lone second surrogate half", R"({"PlayerNameRx":{"Value":"\udc00"}})", false, Damaged},
        {"first surrogate half alone", R"({"PlayerNameRx":{"Value":"\ud83dx"}})", false, Damaged},
        {"unknown escape", R"({"PlayerNameRx":{"Value":"\x41"}})", false, Damaged},
        {"short unicode escape", R"({"PlayerNameRx":{"Value":"\u12"}})", false, Damaged},
    };
}

TEST_F(RecordReadingTest, GameRecordsLoadAsTheDocumentReadLoadsThem) {
    for (const Case& c : GameCases()) {
        SCOPED_TRACE(c.name);
        GameData direct;
        // Asks the direct read alone, without store or log. Without this check a reader that
        // refused every text would still pass, because the document would do all the work.
        EXPECT_EQ(MSave::ReadDirectly(c.text, direct), c.takenDirectly);

        // The outcome that sets the measure for the direct run.
        const LoadOutcome byDocument = Load<GameData>(MSave::GameDataKey, c.text, RecordParsing::Document);
        const LoadOutcome loaded = Load<GameData>(MSave::GameDataKey, c.text, RecordParsing::Direct);
        // Compares with the fixed expectation from the table, so the two ways cannot pass by being
        // wrong together.
        EXPECT_EQ(byDocument.status, c.status);
        EXPECT_EQ(loaded.status, byDocument.status);
        EXPECT_EQ(loaded.record, byDocument.record);
        // The lines must match word for word, so an error names the same cause whichever reader
        // met the text first.
        EXPECT_EQ(loaded.log, byDocument.log);
        // Covers the record's own key as well as the name and content of a damaged copy.
        EXPECT_EQ(loaded.store, byDocument.store);
        // Where the direct read refused the text, its record has no defined meaning here and is
        // not compared.
        if (c.takenDirectly) {
            // Ties the separate call to the load: the record it filled is the one the load
            // returned.
            EXPECT_EQ(TextOf(direct), loaded.record);
        }
    }
}

TEST_F(RecordReadingTest, SettingsLoadAsTheDocumentReadLoadsThem) {
    constexpr LoadStatus Loaded = LoadStatus::Loaded;
    constexpr LoadStatus Damaged = LoadStatus::ReplacedDamaged;
    // A game record read as settings has none of the three switches. Its members are skipped as
    // unknown, so it loads with the defaults and is not damaged. In the row with the text "off",
    // the sound music switch does not save the rest.
    const Case cases[] = {
        {"fresh", FreshSettingsText, true, Loaded},
        {"sound off", R"({"MusicRx":{"Value":true},"SoundRx":{"Value":false},"VibrationRx":{"Value":true}})", true,
         Loaded},
        {"null and missing switches", R"({"MusicRx":{"Value":null},"SoundRx":{}})", true, Loaded},
        {"a game record", FreshGameDataText, true, Loaded},
        {"switch a text", R"({"MusicRx":{"Value":false},"SoundRx":{"Value":"off"}})", false, Damaged},
        {"switch a number", R"({"VibrationRx":{"Value":0}})", false, Damaged},
        {"truncated", FreshSettingsText.substr(0, 30), false, Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSettingsData direct;
        // As with game records, the table says which texts must go through without the document.
        EXPECT_EQ(MSave::ReadDirectly(c.text, direct), c.takenDirectly);

        const LoadOutcome byDocument = Load<UserSettingsData>(MSave::SettingsDataKey, c.text, RecordParsing::Document);
        const LoadOutcome loaded = Load<UserSettingsData>(MSave::SettingsDataKey, c.text, RecordParsing::Direct);
        // Keeps the agreement checked below from resting on a shared mistake.
        EXPECT_EQ(byDocument.status, c.status);
        EXPECT_EQ(loaded.status, byDocument.status);
        EXPECT_EQ(loaded.record, byDocument.record);
        EXPECT_EQ(loaded.log, byDocument.log);
        EXPECT_EQ(loaded.store, byDocument.store);
    }
}

// Texts one slip away from a sound record, the way a torn write or a hand edit leaves them: whatever the slip,
// the load ends as the document read ends it.
TEST_F(RecordReadingTest, RecordsWithASlipLoadAsTheDocumentReadLoadsThem) {
    GameData every;
    FillEveryField(every);
    // A record with every field set and a fresh one: the first has filled collections and a
    // tutorial, the second many defaults and empty lists.
    const std::string seeds[] = {TextOf(every), FreshGameDataText};
    // Structural characters, pieces of numbers and escapes, whole literals, bytes that break UTF-8
    // and a complete member that can turn up twice. The NUL is built with a count, because a plain
    // literal holding just that character would give an empty string.
    const std::string inserts[] = {"{",
                                   "}",
                                   "[",
                                   "]",
                                   "\"",
                                   ",",
                                   ":",
                                   "0",
                                   "-",
                                   ".",
                                   "e",
                                   "1e400",
                                   "\\",
                                   "\\u",
                                   "null",
                                   "true",
                                   " ",
                                   "\xC3",
                                   "\xFF",
                                   std::string(1, '\0'),
                                   R"("LevelRx":{"Value":2},)"};
    // A fixed seed makes the engine give the same sequence on every run, so a failing text can be
    // met again.
    std::mt19937 random(20261224);
    int loaded = 0;
    int damaged = 0;
    for (int i = 0; i < 4000; ++i) {
        // The text changes every four rounds and the kind of slip every round, so in eight rounds
        // each of the four slips meets both texts. Over 4000 rounds that is 500 for each pair.
        std::string text = seeds[(i / 4) % 2];
        // Both bounds are included, hence the size less one; the position always names an existing
        // character.
        auto at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
        // Half of the slips fall where a value begins, which is where the readers' rules differ most.
        if (random() % 2 == 0) {
            // Moves on to just behind the next colon. Past the last colon there is none, and the
            // slip falls at the start of the text instead. Both texts end in a brace, so the new
            // position is still inside them.
            const size_t colon = text.find(':', at);
            at = colon == std::string::npos ? 0 : colon + 1;
        }
        switch (i % 4) {
        case 0:
            // Removes one to three characters: position 7 gives 1 + 7 % 3 = 2. Near the end, erase
            // simply takes what is left.
            text.erase(at, 1 + at % 3);
            break;
        case 1:
            text.insert(at, inserts[random() % std::size(inserts)]);
            break;
        case 2:
            // Any of the 256 byte values, including control characters and broken UTF-8. It can
            // also be the byte already there, which leaves the record sound.
            text[at] = static_cast<char>(random() % 256);
            break;
        default:
            // The stretch has 0 to 39 characters and is cut shorter at the end of the text. It is
            // copied before the insertion, so the growing text does not disturb it. Repeats like
            // this can give members or values twice, where the document keeps the last.
            text.insert(at, text.substr(at, random() % 40)); // a stretch written twice
            break;
        }
        // Prints the whole altered text with a failure, since the round number alone would not
        // show what was read.
        SCOPED_TRACE(text);
        const LoadOutcome byDocument = Load<GameData>(MSave::GameDataKey, text, RecordParsing::Document);
        const LoadOutcome direct = Load<GameData>(MSave::GameDataKey, text, RecordParsing::Direct);
        // Ends the test at the first difference, as one text is enough to study and thousands of
        // similar failures would bury it.
        ASSERT_EQ(direct.status, byDocument.status);
        ASSERT_EQ(direct.record, byDocument.record);
        ASSERT_EQ(direct.log, byDocument.log);
        (byDocument.status == LoadStatus::Loaded ? loaded : damaged) += 1;
    }
    // Both kinds of outcome are met, so neither reader can pass by treating everything alike.
    EXPECT_GT(loaded, 100);
    // The second counter takes in every status other than Loaded.
    EXPECT_GT(damaged, 100);
}

} // namespace
