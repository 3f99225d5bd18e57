#pragma once
#include "engine/core/Component.h"

namespace Orvane::Common::Modules::Notifications {

// Marks the scene object that carries the game's notification component. It has no behaviour of its own: the
// reminder the game schedules is the game's business (Tessel::Aeonfold::Components::Notifications).
class NotificationManager : public Aeon::Component {};

} // namespace Orvane::Common::Modules::Notifications
