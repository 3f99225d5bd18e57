#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/json/JsonRead.h"
#include "engine/json/JsonWriter.h"
#include "game/data/GameData.h"
#include "game/data/RecordJson.h"
#include "game/data/UserSettingsData.h"

namespace Tessel::Aeonfold::Managers {

// What a load found in the store.
enum class LoadStatus {
    // The stored record was read.
    Loaded,
    // Nothing was stored under the key: a default record was made and stored.
    CreatedNew,
    // The stored text was not a record: it was copied aside under a damaged key, then a default record was made
    // and stored in its place.
    ReplacedDamaged,
    // The store could not be read or written, or there is none: the record is a default one that was NOT
    // stored. Saving it would overwrite whatever the store still holds under the key.
    NotStored,
};

// How far a save goes before it returns. Both survive the program being killed the moment after. A committed write
// waits for no disk sync; folding it into the file syncs it (and everything before it) so that it also survives a
// power cut, which costs milliseconds: pause, quit and every tenth autosave pay that, the other autosaves and the
// saves after purchases do not.
enum class SaveDepth { FoldedIntoFile, Committed };

// How a load reads a stored text: straight into the record, falling back to a document for a text that is not
// read whole that way; or always through a document.
enum class RecordParsing { Direct, Document };

template <class T> struct LoadResult {
    std::shared_ptr<T> record;
    LoadStatus status = LoadStatus::NotStored;
};

// The gateway between the saved records and the engine's key/value store. Nothing is cached: every load reads
// the store and every save writes it and asks for the disk write at once. Main thread only.
//
// Records are returned as shared objects because they are live: the progress manager hands their values and
// collections out by reference, and a later save writes whatever has been changed in them.
class MSave {
public:
    static constexpr std::string_view GameDataKey = "GameData";
    static constexpr std::string_view SettingsDataKey = "SettingsData";
    // A stored text larger or more deeply nested than any record the game writes is damaged, and is refused before
    // parsing (which would build a tree many times its size). A full game record is some 10 KB and 6 levels deep.
    static constexpr Aeon::Json::ParseLimits SavedTextLimits{4u * 1024u * 1024u, 32};

    MSave() = delete;

    // Every save returns whether it reached the store; a failure is also logged as an error.
    static bool SaveGameData(const Data::GameData& gameData, SaveDepth depth = SaveDepth::FoldedIntoFile);
    static std::shared_ptr<Data::GameData> LoadGameData();
    static bool SaveSettings(const Data::UserSettingsData& settingsData, SaveDepth depth = SaveDepth::FoldedIntoFile);
    static std::shared_ptr<Data::UserSettingsData> LoadSettings();

    // Writes the JSON text of obj under key, replacing what was there, then flushes the store to disk (or, for an
    // autosave, leaves it committed and synced in the store's log, which survives a crash just the same).
    template <class T>
    static bool Save(std::string_view key, const T& obj, SaveDepth depth = SaveDepth::FoldedIntoFile) {
        Aeon::Json::JsonWriter writer;
        writer.Reserve(TextSizeHint(key));
        obj.Write(writer);
        return StoreText(key, writer, depth);
    }

    // The record stored under key, or, when there is none, a new one that is also stored at once (see DefaultSave).
    template <class T> static std::shared_ptr<T> Load(std::string_view key) { return LoadWithStatus<T>(key).record; }

    // Load, also telling the caller what it found. A damaged text is treated as a missing one once it has been
    // copied aside; a store that cannot be read is never treated as empty.
    //
    // A stored text is read straight into the record; only a text that this does not take whole (a damaged one,
    // or one a document would read differently) is parsed as a document, which then tells what is wrong with it.
    // RecordParsing::Document takes the document path for every text: the reference the direct read must match.
    template <class T>
    static LoadResult<T> LoadWithStatus(std::string_view key, RecordParsing parsing = RecordParsing::Direct) {
        LoadResult<T> result{std::make_shared<T>(), LoadStatus::NotStored};
        std::string text;
        result.status = FindText(key, text);
        if (result.status == LoadStatus::Loaded) {
            const bool readDirectly = parsing == RecordParsing::Direct && ReadDirectly(text, *result.record);
            if (!readDirectly) {
                if (parsing == RecordParsing::Direct) {
                    result.record = std::make_shared<T>();
                }
                result.status = ReadDocument(key, text, *result.record);
                if (result.status != LoadStatus::Loaded) {
                    result.record = std::make_shared<T>();
                }
            }
        }
        if (result.status == LoadStatus::CreatedNew || result.status == LoadStatus::ReplacedDamaged) {
            Aeon::Log::Info("Not found " + Aeon::FullTypeName<T>() + ". Created new!");
            DefaultSave(*result.record);
        }
        return result;
    }

    // The text read straight into record, true when it was taken whole. False leaves record partly filled.
    template <class T> static bool ReadDirectly(std::string_view text, T& record) {
        if (text.size() > SavedTextLimits.maxBytes) {
            return false;
        }
        Data::RecordStream stream(text, SavedTextLimits.maxDepth);
        return stream.ReadRoot(record);
    }

    // Stores a fresh default record of the kind obj is, judged by the full name of its class: a game record for a
    // name containing "GameData", else a settings record for one containing "SettingsData", else nothing.
    template <class T> static void DefaultSave(const T& obj) { DefaultSaveByName(Aeon::FullTypeName(typeid(obj))); }

private:
    // Reads the text under key (Loaded), or says why there is no text to read.
    static LoadStatus FindText(std::string_view key, std::string& text);
    // Parses text as a document into stored (Loaded), or copies a text that is no JSON object aside.
    static LoadStatus ParseDocument(std::string_view key, const std::string& text, nlohmann::json& stored);
    // Reads text through a document into record (Loaded); a text that is not a sound record is copied aside and
    // record is to be replaced by a fresh one.
    template <class T> static LoadStatus ReadDocument(std::string_view key, const std::string& text, T& record) {
        nlohmann::json stored;
        const LoadStatus parsed = ParseDocument(key, text, stored);
        if (parsed != LoadStatus::Loaded) {
            return parsed;
        }
        Data::RecordReader reader;
        record.Read(stored, reader);
        if (reader.WrongTypeCount() > 0) {
            // A record only partly read is not the player's progress: playing it, or laying first-run defaults
            // over its gaps, would save a mixture over the original. It is kept aside whole like any damaged
            // text, and the game goes on from a fresh record.
            return ReplaceDamaged(key, text, DescribeWrongTypes(reader));
        }
        return LoadStatus::Loaded;
    }
    static LoadStatus ReplaceDamaged(std::string_view key, const std::string& text, const std::string& why);
    static bool StoreText(std::string_view key, const Aeon::Json::JsonWriter& writer, SaveDepth depth);
    // Room for the text of the next save under key, judged by the last one, so that writing it does not keep
    // growing the buffer.
    static std::size_t TextSizeHint(std::string_view key);
    static std::string DescribeWrongTypes(const Data::RecordReader& reader);
    static void DefaultSaveByName(std::string_view typeName);
};

} // namespace Tessel::Aeonfold::Managers
