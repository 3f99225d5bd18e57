#pragma once
#include <string_view>

#include "engine/services/AnalyticsSink.h"

namespace Tessel::Aeonfold::Analytics {

// Sends one report to the platform's sink of that service, and writes it to the log behind `logPrefix` when asked.
// A platform without that sink drops the report: analytics must never stand in the game's way.
void SendAnalyticsReport(std::string_view service, std::string_view logPrefix, bool logToConsole,
                         std::string_view eventName, Aeon::Services::AnalyticsParameters parameters = {});

} // namespace Tessel::Aeonfold::Analytics
