#pragma once
#include <string>
#include <vector>

namespace Orvane::Common::Modules::UI {

class UIBaseX;

// A set of windows that are active together. A zone is a small asset file ("Windows/Zones/Game.json", holding its
// display name); windows and the manager name zones by that path, so the path is the zone's identity. `Windows` is
// filled at run time by the manager with the loaded windows that name the zone.
struct UIZoneX {
    std::string Path;
    std::string Name;
    std::vector<UIBaseX*> Windows;
};

} // namespace Orvane::Common::Modules::UI
