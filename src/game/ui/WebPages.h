#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/configs/LinksConfig.h"

namespace Tessel::Aeonfold::UI {

// The addresses of the links the windows open, read from their asset; nothing (with the reasons in the log) when
// it is missing or wrong, and the links then open nothing.
std::optional<Configs::LinksConfig> LoadWebLinks(std::string_view assetPath = "Config/Links.json");

// Hands an address to the player's browser through the platform's opener (a process started with an argument
// vector, never a shell). What it opens (`what`) and why it could not are logged; the address itself is not.
void OpenWebPage(const std::string& address, std::string_view what);

} // namespace Tessel::Aeonfold::UI
