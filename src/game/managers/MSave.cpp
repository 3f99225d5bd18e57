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

void MSave::SaveGameData(const Data::GameData& gameData) {
    Save(GameDataKey, gameData);
}

std::shared_ptr<Data::GameData> MSave::LoadGameData() {
    return Load<Data::GameData>(GameDataKey);
}

void MSave::SaveSettings(const Data::UserSettingsData& settingsData) {
    Save(SettingsDataKey, settingsData);
}

std::shared_ptr<Data::UserSettingsData> MSave::LoadSettings() {
    return Load<Data::UserSettingsData>(SettingsDataKey);
}

LoadStatus MSave::FindRecord(std::string_view key, nlohmann::json& stored) {
    KeyValueStore* store = CurrentStore();
    if (store == nullptr) {
        return LoadStatus::NotStored;
    }
    const std::optional<std::string> text = store->Get(key);
    if (!text) {
        if (store->LastError().empty()) {
            return LoadStatus::CreatedNew;
        }
        // Not the same as "nothing stored": the progress may well be there, so nothing may be written over it.
        Aeon::Log::Error("Could not read " + std::string(key) + " from the store (" + store->LastError() +
                         "); the stored text is left as it is, and a new record is used without storing it");
        return LoadStatus::NotStored;
    }
    std::string parseError;
    std::optional<nlohmann::json> parsed = Aeon::Json::Parse(*text, &parseError);
    if (parsed && parsed->is_object()) {
        stored = std::move(*parsed);
        return LoadStatus::Loaded;
    }
    const std::string why = parsed ? std::string("the text is a JSON ") + parsed->type_name() + ", not an object"
                                   : "not JSON: " + parseError;
    return KeepDamaged(*store, key, *text, why) ? LoadStatus::ReplacedDamaged : LoadStatus::NotStored;
}

void MSave::StoreText(std::string_view key, const Aeon::Json::JsonWriter& writer) {
    KeyValueStore* store = CurrentStore();
    if (store == nullptr) {
        return;
    }
    const std::string name(key);
    if (!writer.IsComplete()) {
        Aeon::Log::Error("Could not save " + name + ": the record was not written whole (" + writer.Error() + ")");
        return;
    }
    if (writer.NonFiniteCount() > 0) {
        Aeon::Log::Warning("Saving " + name + ": " + std::to_string(writer.NonFiniteCount()) +
                           " number(s) that were not finite were written as null and will load as their defaults");
    }
    if (writer.InvalidUtf8Count() > 0) {
        Aeon::Log::Warning("Saving " + name + ": " + std::to_string(writer.InvalidUtf8Count()) +
                           " byte sequence(s) that were not UTF-8 were written as U+FFFD");
    }
    store->Set(key, writer.Text());
    if (!store->LastError().empty()) {
        Aeon::Log::Error("Could not save " + name + ": " + store->LastError());
        return;
    }
    store->Flush();
    if (!store->LastError().empty()) {
        Aeon::Log::Error("Saved " + name + ", but the store could not be written to disk: " + store->LastError());
    }
}

void MSave::ReportWrongTypes(std::string_view key, const Data::RecordReader& reader) {
    if (reader.WrongTypeCount() == 0) {
        return;
    }
    Aeon::Log::Warning("Loaded " + std::string(key) + ", but " + std::to_string(reader.WrongTypeCount()) +
                       " stored member(s) held a value of the wrong type and were left at their defaults (first: " +
                       reader.FirstWrongType() + ")");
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
