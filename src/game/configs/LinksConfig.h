#pragma once
#include <string>

namespace Tessel::Aeonfold::Configs {

// The web pages the settings and the privacy notice open in the player's browser.
struct LinksConfig {
    std::string PrivacyPolicyUrl; // the privacy-policy page
    std::string StoreUrl;         // the game's page in the store, where the player rates it
};

} // namespace Tessel::Aeonfold::Configs
