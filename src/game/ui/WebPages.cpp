/*
 * Loads the configured web links and opens single pages in the browser. Both functions turn
 * failure into log lines instead of exceptions of their own, so callers of the loader check for an
 * empty optional, and callers of the opener get no result at all.
 */
#include "game/ui/WebPages.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "game/configs/ConfigLoader.h"

namespace Tessel::Aeonfold::UI {

std::optional<Configs::LinksConfig> LoadWebLinks(std::string_view assetPath) {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    // With no current runtime the links are still found, under the loader's default folder.
    const auto root = runtime ? runtime->ResourcesDir() : Configs::DefaultResourcesRoot();
    auto loaded = Configs::LoadLinksConfig(root, assetPath);
    if (loaded.Ok()) return std::move(loaded.Value);
    // Every reason is logged before the summary line, so one run shows all the loader's
    // complaints.
    for (const std::string& e : loaded.Errors)
        Aeon::Log::Error("Configuration: " + e);
    Aeon::Log::Error("The web links " + std::string(assetPath) + " were refused; the links open nothing");
    return std::nullopt;
}

void OpenWebPage(const std::string& address, std::string_view what) {
    // Copied into a string because the messages below are joined with +, which needs one.
    const std::string page(what);
    if (address.empty()) {
        Aeon::Log::Warning("No address for the " + page + "; nothing is opened");
        return;
    }
    Aeon::Os::UrlOpener* opener = Aeon::Platform::Current().urlOpener;
    if (!opener) {
        Aeon::Log::Warning("No browser to open the " + page + " with");
        return;
    }
    const Aeon::Os::OpenUrlResult result = opener->Open(address);
    if (result.Opened())
        Aeon::Log::Info("Opened the " + page + " in the browser");
    else
        Aeon::Log::Warning("Cannot open the " + page + ": " + result.error);
}

} // namespace Tessel::Aeonfold::UI
