/*
 * Keeps one process-wide flag: the first Initialize sets it and logs, and further calls do nothing
 * until ResetForTests clears it.
 */
#include "game/app/SocialNetwork.h"

#include "engine/core/Log.h"

namespace Tessel::Aeonfold {
namespace {
bool g_initialized = false;
}

void SocialNetwork::Initialize() {
    if (g_initialized) return;
    g_initialized = true;
    Aeon::Log::Info("Social network SDK initialized");
}
bool SocialNetwork::IsInitialized() {
    return g_initialized;
}
void SocialNetwork::ResetForTests() {
    g_initialized = false;
}

} // namespace Tessel::Aeonfold
