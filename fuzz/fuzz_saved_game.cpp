// Loading the saved game and settings from whatever text the store holds: it must never crash, hang, or take
// memory out of proportion to the text, whatever the bytes. The direct read must also end every load as the
// document read alone ends it: the same status, the same record, the same text left under the key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Platform.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/data/GameData.h"
#include "game/data/UserSettingsData.h"
#include "game/managers/MSave.h"

using Tessel::Aeonfold::Managers::LoadStatus;
using Tessel::Aeonfold::Managers::MSave;
using Tessel::Aeonfold::Managers::RecordParsing;

namespace {

struct Outcome {
    LoadStatus status = LoadStatus::NotStored;
    std::string record;
    std::string stored;
};

template <class Record> Outcome LoadOnce(std::string_view key, std::string_view text, RecordParsing parsing) {
    Aeon::Storage::MemoryKeyValueStore store;
    Aeon::Platform::Current().store = &store;
    store.Set(key, text);
    auto loaded = MSave::LoadWithStatus<Record>(key, parsing);
    Outcome outcome;
    outcome.status = loaded.status;
    Aeon::Json::JsonWriter writer;
    loaded.record->Write(writer);
    outcome.record = writer.Text();
    // What was read must save again.
    MSave::Save(key, *loaded.record);
    outcome.stored = store.Get(key).value_or("");
    Aeon::Platform::Current().store = nullptr;
    return outcome;
}

template <class Record> void LoadBothWays(std::string_view key, std::string_view text) {
    const Outcome direct = LoadOnce<Record>(key, text, RecordParsing::Direct);
    const Outcome document = LoadOnce<Record>(key, text, RecordParsing::Document);
    if (direct.status != document.status || direct.record != document.record || direct.stored != document.stored) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Aeon::Log::SetStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LoadBothWays<Tessel::Aeonfold::Data::GameData>(MSave::GameDataKey, text);
    LoadBothWays<Tessel::Aeonfold::Data::UserSettingsData>(MSave::SettingsDataKey, text);
    return 0;
}
