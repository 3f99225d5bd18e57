// Loading and saving through the store: first starts, stored records, damaged texts and a store that fails.

#include <gtest/gtest.h>

#include "engine/storage/SqliteKeyValueStore.h"
#include "game/managers/MSave.h"
#include "tests/game/data/SaveFixtures.h"
#include "tests/support/LateGame.h"
#include "tests/support/engine/TempDirectory.h"

namespace {

using namespace SaveFixtures;
using Aeon::LogLevel;
using Tessel::Aeonfold::Managers::LoadStatus;
using Tessel::Aeonfold::Managers::MSave;

// Runs MSave's loads and saves against an in-memory store, and in some tests an unreadable, absent
// or on-disk one, and checks the status, the stored texts and the log lines left behind. gtest
// builds a new fixture for each test, so the runtime with its store, clock and log is new too.
// Many tests put a text straight into the store, load it through MSave and then look at what the
// store holds. Others swap the store through Aeon::Platform::Current().store, which works because
// MSave goes by that pointer at the time of the call. The checks share one rule: a stored text may
// be replaced only once a copy of it is kept.
class MSaveTest : public ::testing::Test {
protected:
    Aeon::Testing::TestRuntime rt;

    Aeon::Storage::MemoryKeyValueStore& Store() { return rt.Fakes().store; }
    // An absent key becomes a visible word, so a comparison with an expected text fails readably
    // instead of touching an empty optional.
    std::string Stored(std::string_view key) { return Store().Get(key).value_or("<missing>"); }
};

// A store whose disk cannot be read: every read fails, writes are only counted.
class UnreadableStore final : public Aeon::Storage::KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view) override {
        BeginOperation();
        // An empty result alone would look like a key that was never stored. The recorded failure
        // is what tells the two apart, and its text comes back in the log line the test expects.
        Fail("disk I/O error");
        return std::nullopt;
    }
    bool Has(std::string_view) override {
        BeginOperation();
        // As in Get, the false has to come with a failure, or it would read as a plain absence.
        Fail("disk I/O error");
        return false;
    }
    // Writes do not fail here, so a wrong attempt to store over the unreadable record would go
    // through and show up in the counter.
    void Set(std::string_view, std::string_view) override { Write(); }
    void Delete(std::string_view) override { Write(); }
    void DeleteAll() override { Write(); }
    // A flush changes no stored text and is therefore left out of the count.
    void Flush() override { BeginOperation(); }

    int writes = 0;

private:
    void Write() {
        BeginOperation();
        ++writes;
    }
};

TEST_F(MSaveTest, FirstStartStoresFreshRecordsAndSaysSo) {
    const auto game = MSave::LoadGameData();
    EXPECT_TRUE(HasLine(rt.Logs(), LogLevel::Info, "Not found Tessel.Aeonfold.Data.GameData. Created new!"));
    // The load itself stores the new record, so a second start finds something to read.
    EXPECT_EQ(Stored("GameData"), FreshGameDataText);
    EXPECT_EQ(Store().Count(), 1u);
    // One flush after the first load shows that the new record is not left waiting for a later
    // save.
    EXPECT_EQ(Store().FlushCount(), 1);
    EXPECT_EQ(game->PlayerNameRx.Value(), std::nullopt);
    EXPECT_EQ(game->TutorialDataRx.Value(), nullptr);
    // Counts cannot be negative, so a sum of 0 proves that all four collections are empty.
    EXPECT_EQ(
        game->CivilizationsRx.Count() + game->BuildingsRx.Count() + game->HousesRx.Count() + game->HumansRx.Count(), 0);

    const auto settings = MSave::LoadSettings();
    EXPECT_TRUE(HasLine(rt.Logs(), LogLevel::Info, "Not found Tessel.Aeonfold.Data.UserSettingsData. Created new!"));
    EXPECT_EQ(Stored("SettingsData"), FreshSettingsText);
    EXPECT_TRUE(settings->MusicRx.Value());
    EXPECT_TRUE(settings->SoundRx.Value());
    EXPECT_TRUE(settings->VibrationRx.Value());
    // Two first loads give exactly two lines, one each, with no warning or error beside them.
    EXPECT_EQ(rt.Logs().Lines().size(), 2u);

    // From now on the stored records are read, and each load makes a new record.
    const auto again = MSave::LoadWithStatus<GameData>("GameData");
    EXPECT_EQ(again.status, LoadStatus::Loaded);
    // This compares the pointers, not the contents: a caller that changes one loaded record does
    // not change the other.
    EXPECT_NE(again.record, game);
    EXPECT_EQ(rt.Logs().Lines().size(), 2u);
}

TEST_F(MSaveTest, StoredSwitchesAreReadEachOnItsOwn) {
    struct Case {
        bool music, sound, vibration;
    };
    // Across the two cases each switch is seen both on and off, so a reader that kept the
    // constructor's true values would fail.
    for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
        const std::string text = std::string(R"({"MusicRx":{"Value":)") + (c.music ? "true" : "false") +
                                 R"(},"SoundRx":{"Value":)" + (c.sound ? "true" : "false") +
                                 R"(},"VibrationRx":{"Value":)" + (c.vibration ? "true" : "false") + "}}";
        Store().Set("SettingsData", text);
        const auto settings = MSave::LoadSettings();
        EXPECT_EQ(settings->MusicRx.Value(), c.music) << text;
        EXPECT_EQ(settings->SoundRx.Value(), c.sound) << text;
        EXPECT_EQ(settings->VibrationRx.Value(), c.vibration) << text;
        // Reading a sound text must leave the stored text as it was.
        EXPECT_EQ(Stored("SettingsData"), text);
    }
    EXPECT_TRUE(rt.Logs().Lines().empty());
}

// Stands for a type that belongs to neither of the two stored records.
struct Unrelated {
    int value = 7;
};

TEST_F(MSaveTest, DefaultSaveStoresAFreshRecordOfTheKindGivenOrNothing) {
    Store().Set("GameData", "kept");
    Store().Set("Other", "also kept");
    // An unknown type must not fall back to one of the known keys: the two entries stay as they
    // are, and the flush count of 0 shows that the store was not even asked to write out.
    MSave::DefaultSave(Unrelated{});
    EXPECT_EQ(Store().Count(), 2u);
    EXPECT_EQ(Stored("GameData"), "kept");
    EXPECT_EQ(Stored("Other"), "also kept");
    EXPECT_EQ(Store().FlushCount(), 0);

    // What is stored is a fresh record, not the object passed in.
    GameData played;
    // With every field filled, storing the passed object by mistake would give a text different
    // from the fresh one.
    FillEveryField(played);
    MSave::DefaultSave(played);
    EXPECT_EQ(Stored("GameData"), FreshGameDataText);
    UserSettingsData quiet;
    // Music defaults to on, so a false in the stored text would reveal that this object was
    // written.
    quiet.MusicRx.SetValue(false);
    MSave::DefaultSave(quiet);
    EXPECT_EQ(Stored("SettingsData"), FreshSettingsText);
    EXPECT_EQ(Stored("Other"), "also kept");
}

TEST_F(MSaveTest, DamagedTextIsKeptAsideAndReplacedByAFreshRecord) {
    GameData played;
    FillEveryField(played);
    MSave::SaveGameData(played);
    // A real saved text, later cut in half to imitate a write that stopped midway.
    const std::string whole = Stored("GameData");

    struct Case {
        std::string key;
        std::string text;
        std::string freshText;
        std::string typeName;
    };
    // Each row gives the key, the damaged text, the fresh text expected in its place and the type
    // name expected in the log.
    const Case cases[] = {
        {"GameData", "this is not JSON", FreshGameDataText, "Tessel.Aeonfold.Data.GameData"},
        {"GameData", R"([{"LevelRx":{"Value":3}}])", FreshGameDataText, "Tessel.Aeonfold.Data.GameData"},
        {"GameData", whole.substr(0, whole.size() / 2), FreshGameDataText, "Tessel.Aeonfold.Data.GameData"},
        {"SettingsData", "null", FreshSettingsText, "Tessel.Aeonfold.Data.UserSettingsData"},
        // Texts no record could be: refused unparsed, whatever they would parse as.
        {"GameData", std::string(5u * 1024u * 1024u, ' ') + "{}", FreshGameDataText, "Tessel.Aeonfold.Data.GameData"},
        {"GameData", std::string(40, '[') + std::string(40, ']'), FreshGameDataText, "Tessel.Aeonfold.Data.GameData"},
        // A record with one member of the wrong type is damaged as a whole: never half read, never merged with the
        // first-run defaults.
        {"GameData",
         R"({"PlayerNameRx":{"Value":7},"LevelRx":{"Value":40},"AllResourcesAmountRx":{"Value":123456789}})",
         FreshGameDataText, "Tessel.Aeonfold.Data.GameData"},
        {"SettingsData", R"({"MusicRx":{"Value":false},"SoundRx":{"Value":"off"}})", FreshSettingsText,
         "Tessel.Aeonfold.Data.UserSettingsData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        // The count of 2 and the log positions checked below hold only if nothing remains from the
        // previous row.
        Store().DeleteAll();
        rt.Logs().Clear();
        Store().Set(c.key, c.text);

        // The record type is a template argument fixed at compile time, so the key has to choose
        // between two separate calls.
        const LoadStatus status = c.key == "GameData" ? MSave::LoadWithStatus<GameData>(c.key).status
                                                      : MSave::LoadWithStatus<UserSettingsData>(c.key).status;
        EXPECT_EQ(status, LoadStatus::ReplacedDamaged);

        // Named by the calendar second of the platform's device clock's wall clock.
        const std::string copyKey =
            c.key + ".damaged." + std::to_string(rt.Fakes().deviceClock.WallMilliseconds() / 1000);
        ASSERT_TRUE(Store().Has(copyKey)) << copyKey;
        // The copy must equal the damaged text in full, even for the row of more than 5 MiB.
        EXPECT_EQ(Stored(copyKey), c.text);
        EXPECT_EQ(Stored(c.key), c.freshText);
        // The copy and the fresh record, and nothing else.
        EXPECT_EQ(Store().Count(), 2u);

        // Stops the test here if lines are missing, because the first one is accessed by index
        // next.
        ASSERT_EQ(rt.Logs().Lines().size(), 2u);
        const auto& error = rt.Logs().Lines()[0];
        EXPECT_EQ(error.level, LogLevel::Error);
        // Calling rfind with position 0 can match only at the very start, so this is a test for a
        // prefix.
        EXPECT_EQ(error.text.rfind("Stored " + c.key + " is damaged (", 0), 0u) << error.text;
        EXPECT_NE(error.text.find("the damaged text was kept under " + copyKey), std::string::npos) << error.text;
        EXPECT_TRUE(HasLine(rt.Logs(), LogLevel::Info, "Not found " + c.typeName + ". Created new!"));
    }
}

TEST_F(MSaveTest, ASecondDamageInTheSameSecondDoesNotOverwriteTheFirstCopy) {
    Store().DeleteAll();
    // 1800000000250 ms divided by 1000 in whole numbers gives 1800000000, the number all three
    // copy names share.
    rt.Fakes().deviceClock.SetWallMilliseconds(
        1'800'000'000'250); // the clock stands still: all three loads fall in one second
    Store().Set("GameData", "first damage");
    MSave::LoadGameData();
    // By now the key holds the fresh record from the previous load, which this text replaces to
    // cause the next damage.
    Store().Set("GameData", "{second damage");
    MSave::LoadGameData();
    Store().Set("GameData", "[3]");
    MSave::LoadGameData();

    const std::string base = "GameData.damaged.1800000000";
    EXPECT_EQ(Stored(base), "first damage");
    // The first copy has the bare name, and later ones in the same second count on from 2.
    EXPECT_EQ(Stored(base + ".2"), "{second damage");
    EXPECT_EQ(Stored(base + ".3"), "[3]");
    EXPECT_EQ(Stored("GameData"), FreshGameDataText);
    // Three copies plus the fresh record.
    EXPECT_EQ(Store().Count(), 4u);

    // One second more gives 1800000001250 ms, hence 1800000001 in the name and no suffix, since
    // that name is still free.
    rt.Fakes().deviceClock.SetWallMilliseconds(rt.Fakes().deviceClock.WallMilliseconds() + 1000);
    Store().Set("GameData", "next second");
    MSave::LoadGameData();
    EXPECT_EQ(Stored("GameData.damaged.1800000001"), "next second") << "a new second starts a new name";
}

TEST_F(MSaveTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    UnreadableStore unreadable;
    // The platform holds a bare pointer, so the store must outlive the loads that follow.
    Aeon::Platform::Current().store = &unreadable;

    const auto game = MSave::LoadWithStatus<GameData>("GameData");
    const auto settings = MSave::LoadWithStatus<UserSettingsData>("SettingsData");
    EXPECT_EQ(game.status, LoadStatus::NotStored);
    EXPECT_EQ(settings.status, LoadStatus::NotStored);
    // The caller still gets a usable record with default values; it is merely not stored.
    ExpectSameGameData(GameData{}, *game.record);
    EXPECT_TRUE(settings.record->SoundRx.Value());
    EXPECT_EQ(unreadable.writes, 0);

    EXPECT_TRUE(HasLine(rt.Logs(), LogLevel::Error,
                        "Could not read GameData from the store (disk I/O error); the stored text is left as it is, "
                        "and a new record is used without storing it"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Could not read SettingsData from the store"));
    // A failed read must not be reported as a missing record, since the player's progress may
    // still be there.
    EXPECT_FALSE(rt.Logs().Contains(LogLevel::Info, "Not found"));
}

TEST_F(MSaveTest, DamagedTextThatCannotBeCopiedAsideIsLeftInPlace) {
    Store().Set("GameData", "damaged");
    // Set after the damaged text is in place, so that only MSave's own writes fail.
    Store().SetFailWrites(true);

    const auto loaded = MSave::LoadWithStatus<GameData>("GameData");
    EXPECT_EQ(loaded.status, LoadStatus::NotStored);
    ExpectSameGameData(GameData{}, *loaded.record);
    Store().SetFailWrites(false);
    // Without a copy this is the last trace of the player's record, so the fresh record must not
    // replace it.
    EXPECT_EQ(Stored("GameData"), "damaged");
    EXPECT_EQ(Store().Count(), 1u);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Stored GameData is damaged"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "could not be copied aside"));
    EXPECT_FALSE(rt.Logs().Contains(LogLevel::Info, "Not found"));
}

TEST_F(MSaveTest, AFailedSaveLeavesThePreviousTextAndSaysSo) {
    UserSettingsData settings;
    // Differs from the default, so the text kept below cannot be confused with a fresh one.
    settings.SoundRx.SetValue(false);
    MSave::SaveSettings(settings);
    const std::string before = Stored("SettingsData");
    const int flushes = Store().FlushCount();

    Store().SetFailWrites(true);
    settings.SoundRx.SetValue(true);
    MSave::SaveSettings(settings);
    Store().SetFailWrites(false);

    EXPECT_EQ(Stored("SettingsData"), before);
    // A failed write is not followed by a flush; the count was taken after the good save.
    EXPECT_EQ(Store().FlushCount(), flushes);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Could not save SettingsData: memory store: cannot write"));
}

TEST_F(MSaveTest, WithoutAStoreTheGameRunsOnDefaultsAndSaysSoOnce) {
    MSave::SaveSettings(UserSettingsData{}); // a store seen in this run: a later absence is reported anew
    rt.Logs().Clear();
    Aeon::Platform::Current().store = nullptr;

    const auto game = MSave::LoadWithStatus<GameData>("GameData");
    const auto settings = MSave::LoadSettings();
    MSave::SaveGameData(*game.record);
    MSave::SaveSettings(*settings);

    EXPECT_EQ(game.status, LoadStatus::NotStored);
    EXPECT_TRUE(settings->MusicRx.Value());
    // Two loads and two saves without a store share a single line, so repeated saving does not
    // flood the log.
    EXPECT_EQ(rt.Logs().Lines().size(), 1u);
    EXPECT_TRUE(HasLine(rt.Logs(), LogLevel::Error,
                        "No key/value store is installed: progress and settings are neither loaded nor saved"));
}

TEST_F(MSaveTest, ProgressSurvivesReopeningTheStoreOnDisk) {
    // Declared before the stores and so destroyed after them, which keeps the folder in place
    // while a store is open in it.
    Aeon::Testing::TempDirectory folder;
    GameData played;
    FillEveryField(played);
    {
        auto opened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(folder.Path());
        ASSERT_NE(opened.store, nullptr) << opened.error;
        Aeon::Platform::Current().store = opened.store.get();
        MSave::SaveGameData(played);
        // The store is destroyed at the closing brace, so the bare pointer is cleared first.
        // Opening again then has to take the record from disk, not from a live object.
        Aeon::Platform::Current().store = nullptr;
    }
    auto reopened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(folder.Path());
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    Aeon::Platform::Current().store = reopened.store.get();
    const auto loaded = MSave::LoadWithStatus<GameData>("GameData");
    Aeon::Platform::Current().store = nullptr;

    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    ExpectSameGameData(played, *loaded.record);
    EXPECT_EQ(rt.Logs().Count(LogLevel::Error), 0);
}

} // namespace

namespace {

TEST_F(MSaveTest, TheLateGameLoadsWholeAndSavesBackByteForByte) {
    const std::string text = Aeon::Testing::LateGameRecord();
    Store().Set(MSave::GameDataKey, text);
    const auto game = MSave::LoadGameData();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->LevelRx.Value(), 40);
    EXPECT_EQ(game->CivilizationsRx.Count(), 8);
    EXPECT_EQ(game->BuildingsRx.Count(), 24);
    EXPECT_EQ(game->HousesRx.Count(), 24);
    // Counts are checked before the elements, because a shortened list would pass the loop below
    // unnoticed.
    EXPECT_EQ(game->HumansRx.Count(), 72);
    for (int i = 0; i < game->HumansRx.Count(); ++i)
        EXPECT_EQ(game->HumansRx[i]->LevelRx.Value(), 15);
    ASSERT_NE(game->TutorialDataRx.Value(), nullptr);
    EXPECT_TRUE(game->TutorialDataRx.Value()->tutorialIsCompleted);
    EXPECT_EQ(rt.Logs().Count(LogLevel::Warning) + rt.Logs().Count(LogLevel::Error), 0);
    MSave::SaveGameData(*game);
    // The text is in the writer's own form, so any lost, reordered or reformatted member would
    // show as a difference.
    EXPECT_EQ(Stored(MSave::GameDataKey), text);
}

} // namespace
