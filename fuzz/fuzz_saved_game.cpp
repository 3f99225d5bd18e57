// Loading the saved game and settings from whatever text the store holds: it must never crash, hang, or take
// memory out of proportion to the text, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/data/GameData.h"
#include "game/data/UserSettingsData.h"
#include "game/managers/MSave.h"

using Tessel::Aeonfold::Managers::MSave;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Aeon::Log::SetStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Aeon::Storage::MemoryKeyValueStore store;
    Aeon::Platform::Current().store = &store;
    store.Set(MSave::GameDataKey, text);
    store.Set(MSave::SettingsDataKey, text);
    auto game = MSave::LoadWithStatus<Tessel::Aeonfold::Data::GameData>(MSave::GameDataKey);
    auto settings = MSave::LoadWithStatus<Tessel::Aeonfold::Data::UserSettingsData>(MSave::SettingsDataKey);
    // What was read must save again.
    MSave::SaveGameData(*game.record);
    MSave::SaveSettings(*settings.record);
    Aeon::Platform::Current().store = nullptr;
    return 0;
}
