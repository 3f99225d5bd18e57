#pragma once

namespace Orvane::Common::Modules::Networking {

// What the last connectivity check found. Also reachable as NetworkManager::InternetStatus.
enum class InternetStatus { None = 0, Connected = 1, NotReachable = 2 };

// Where the current check's request stands. Also reachable as NetworkManager::ConnectionAttemptState.
enum class ConnectionAttemptState { None = 0, Wait = 1, Success = 2, Error = 3 };

const char* InternetStatusName(InternetStatus status);

} // namespace Orvane::Common::Modules::Networking
