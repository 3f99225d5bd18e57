#pragma once

#include "engine/os/LogSink.h"
#include "engine/os/ProcessSpawner.h"
#include "engine/os/UrlOpener.h"

#include <string>
#include <utility>

namespace Aeon::Os {

// Opens addresses with the desktop's browser helper, started as {"xdg-open", address}: an argument vector, never a
// shell command line. The spawner is borrowed and must outlive the opener.
class DesktopUrlOpener final : public UrlOpener {
public:
    static constexpr const char* HelperProgram = "xdg-open";

    DesktopUrlOpener(ProcessSpawner& spawner, LogSink log = {}) : _spawner(spawner), _log(std::move(log)) {}

    OpenUrlResult Open(std::string_view address) override;

private:
    ProcessSpawner& _spawner;
    LogSink _log;
};

} // namespace Aeon::Os
