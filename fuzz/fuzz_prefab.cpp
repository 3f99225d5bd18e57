// The scene and prefab loader (scenes, windows, the pieces they instantiate) with the game's component types: any
// text becomes a built tree or a load error naming the file and node, never a crash or an abort.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/app/GameComponents.h"

namespace {

struct Harness {
    std::filesystem::path folder;
    std::unique_ptr<Aeon::Runtime> runtime;

    Harness() {
        Aeon::Log::SetStderr(false);
        Tessel::Aeonfold::RegisterGameComponents();
        folder = std::filesystem::temp_directory_path() / ("aeon-fuzz-prefab-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // The real resources, so that a fuzzed node may instantiate the shipped prefabs.
        runtime = std::make_unique<Aeon::Runtime>(AEON_RESOURCES_DIR);
    }
    ~Harness() { std::filesystem::remove_all(folder); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    const std::filesystem::path file = harness.folder / "Fuzz.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The loader keeps what it parsed by path; every input is a new file.
    Aeon::PrefabLoader::ClearCache();
    std::string error;
    // As a scene file...
    Aeon::Scene scene("Fuzz");
    Aeon::PrefabLoader::LoadSceneFile(*harness.runtime, file, scene, error);
    // ...and as a prefab a scene or window instantiates.
    const std::string relative = std::filesystem::relative(file, harness.runtime->ResourcesDir()).string();
    Aeon::PrefabLoader::ClearCache();
    auto built = Aeon::PrefabLoader::Build(*harness.runtime, relative, error);
    return 0;
}
