#include "game/managers/MSave.h"

#include <string>

#include "engine/json/JsonRead.h"
#include "engine/platform/Platform.h"
#include "engine/storage/KeyValueStore.h"

namespace Tessel::Aeonfold::Managers {

namespace {

using Aeon::Storage::KeyValueStore;

// A run without a store would otherwise say so at every load and save. Reported again once a store has been
// seen in between.
bool g_missingStoreReported = false;

KeyValueStore* CurrentStore() {
    KeyValueStore* store = Aeon::Platform::Current().store;
    if (store != nullptr) {
        g_missingStoreReported = false;
        return store;
    }
    if (!g_missingStoreReported) {
        g_missingStoreReported = true;
        Aeon::Log::Error("No key/value store is installed: progress and settings are neither loaded nor saved");
    }
    return nullptr;
}

// The text this process last committed under each record key, and to which store: an unchanged record is not
// written again by an autosave.
KeyValueStore* g_lastCommittedStore = nullptr;
std::string g_lastGameText;
std::string g_lastSettingsText;
std::string g_lastOtherText;

std::string& LastCommittedText(std::string_view key) {
    if (key == "GameData") return g_lastGameText;
    if (key == "SettingsData") return g_lastSettingsText;
    g_lastOtherText.clear();
    return g_lastOtherText;
}

// The length of the text last written under each record key, kept when the committed texts are forgotten.
std::size_t g_lastGameTextSize = 0;
std::size_t g_lastSettingsTextSize = 0;

void ForgetCommittedTexts() {
    g_lastGameText.clear();
    g_lastSettingsText.clear();
}

// Copies a stored text that is not a record under "<key>.damaged.<unix seconds>" (with a counter after it when
// that key is taken, so that an earlier copy is never overwritten), so that the default record written next does
// not destroy the only trace of the player's progress. False when the copy could not be made.
bool KeepDamaged(KeyValueStore& store, std::string_view key, const std::string& text, const std::string& why) {
    const int64_t seconds = Aeon::Platform::UnixSeconds();
    const std::string base = std::string(key) + ".damaged." + std::to_string(seconds);
    std::string copyKey = base;
    for (int counter = 2;; ++counter) {
        const bool taken = store.Has(copyKey);
        if (!store.LastError().empty()) {
            break;
        }
        if (!taken) {
            store.Set(copyKey, text);
            break;
        }
        copyKey = base + "." + std::to_string(counter);
    }
    if (!store.LastError().empty()) {
        Aeon::Log::Error("Stored " + std::string(key) + " is damaged (" + why + ") and could not be copied aside (" +
                         store.LastError() + "); it is left as it is, and a new record is used without storing it");
        return false;
    }
    Aeon::Log::Error("Stored " + std::string(key) + " is damaged (" + why + "); the damaged text was kept under " +
                     copyKey + " and a new record replaces it");
    return true;
}

} // namespace

bool MSave::SaveGameData(const Data::GameData& gameData, SaveDepth depth) {
    return Save(GameDataKey, gameData, depth);
}

std::shared_ptr<Data::GameData> MSave::LoadGameData() {
    return Load<Data::GameData>(GameDataKey);
}

bool MSave::SaveSettings(const Data::UserSettingsData& settingsData, SaveDepth depth) {
    return Save(SettingsDataKey, settingsData, depth);
}

std::shared_ptr<Data::UserSettingsData> MSave::LoadSettings() {
    return Load<Data::UserSettingsData>(SettingsDataKey);
}

LoadStatus MSave::FindText(std::string_view key, std::string& text) {
    // What is stored is read afresh here: the next autosave compares with nothing remembered from before.
    ForgetCommittedTexts();
    KeyValueStore* store = CurrentStore();
    if (store == nullptr) {
        return LoadStatus::NotStored;
    }
    std::optional<std::string> found = store->Get(key);
    if (!found) {
        if (store->LastError().empty()) {
            return LoadStatus::CreatedNew;
        }
        // Not the same as "nothing stored": the progress may well be there, so nothing may be written over it.
        Aeon::Log::Error("Could not read " + std::string(key) + " from the store (" + store->LastError() +
                         "); the stored text is left as it is, and a new record is used without storing it");
        return LoadStatus::NotStored;
    }
    text = std::move(*found);
    return LoadStatus::Loaded;
}

LoadStatus MSave::ParseDocument(std::string_view key, const std::string& text, nlohmann::json& stored) {
    std::string parseError;
    if (!Aeon::Json::WithinLimits(text, SavedTextLimits, &parseError)) {
        return ReplaceDamaged(key, text, parseError);
    }
    std::optional<nlohmann::json> parsed = Aeon::Json::Parse(text, SavedTextLimits, &parseError);
    if (parsed && parsed->is_object()) {
        stored = std::move(*parsed);
        return LoadStatus::Loaded;
    }
    const std::string why = parsed ? std::string("the text is a JSON ") + parsed->type_name() + ", not an object"
                                   : "not JSON: " + parseError;
    return ReplaceDamaged(key, text, why);
}

LoadStatus MSave::ReplaceDamaged(std::string_view key, const std::string& text, const std::string& why) {
    KeyValueStore* store = CurrentStore();
    if (store == nullptr) {
        return LoadStatus::NotStored;
    }
    return KeepDamaged(*store, key, text, why) ? LoadStatus::ReplacedDamaged : LoadStatus::NotStored;
}

std::size_t MSave::TextSizeHint(std::string_view key) {
    // A record grows a little between saves as the player buys; an eighth more covers it.
    const std::size_t last = key == GameDataKey       ? g_lastGameTextSize
                             : key == SettingsDataKey ? g_lastSettingsTextSize
                                                      : 0;
    return last + last / 8 + 64;
}

bool MSave::StoreText(std::string_view key, const Aeon::Json::JsonWriter& writer, SaveDepth depth) {
    if (key == GameDataKey) {
        g_lastGameTextSize = writer.Text().size();
    } else if (key == SettingsDataKey) {
        g_lastSettingsTextSize = writer.Text().size();
    }
    KeyValueStore* store = CurrentStore();
    if (store == nullptr) {
        return false;
    }
    const std::string name(key);
    if (!writer.IsComplete()) {
        Aeon::Log::Error("Could not save " + name + ": the record was not written whole (" + writer.Error() + ")");
        return false;
    }
    if (writer.NonFiniteCount() > 0) {
        Aeon::Log::Warning("Saving " + name + ": " + std::to_string(writer.NonFiniteCount()) +
                           " number(s) that were not finite were written as null and will load as their defaults");
    }
    if (writer.InvalidUtf8Count() > 0) {
        Aeon::Log::Warning("Saving " + name + ": " + std::to_string(writer.InvalidUtf8Count()) +
                           " byte sequence(s) that were not UTF-8 were written as U+FFFD");
    }
    // An autosave of a record that has not changed since this process last committed it (the settings, mostly)
    // costs no write: the store already holds those very bytes.
    std::string& lastCommitted = LastCommittedText(key);
    if (depth == SaveDepth::Committed && store == g_lastCommittedStore && lastCommitted == writer.Text()) {
        return true;
    }
    store->Set(key, writer.Text());
    if (!store->LastError().empty()) {
        lastCommitted.clear();
        Aeon::Log::Error("Could not save " + name + ": " + store->LastError());
        return false;
    }
    if (g_lastCommittedStore != store) {
        ForgetCommittedTexts();
        g_lastCommittedStore = store;
    }
    LastCommittedText(key) = writer.Text();
    if (depth == SaveDepth::Committed) {
        return true;
    }
    store->Flush();
    if (!store->LastError().empty()) {
        Aeon::Log::Error("Saved " + name + ", but the store could not be written to disk: " + store->LastError());
        return false;
    }
    return true;
}

std::string MSave::DescribeWrongTypes(const Data::RecordReader& reader) {
    return std::to_string(reader.WrongTypeCount()) + " member(s) hold a value of the wrong type, first " +
           reader.FirstWrongType();
}

void MSave::DefaultSaveByName(std::string_view typeName) {
    if (typeName.find("GameData") != std::string_view::npos) {
        const Data::GameData fresh;
        SaveGameData(fresh);
    } else if (typeName.find("SettingsData") != std::string_view::npos) {
        const Data::UserSettingsData fresh;
        SaveSettings(fresh);
    }
}

} // namespace Tessel::Aeonfold::Managers
