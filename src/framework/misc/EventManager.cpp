#include "framework/misc/EventManager.h"

namespace Orvane::Common::Misc {

Aeon::Rx::Disposable EventManager::StartListening(const std::string& eventName, Callback callback) {
    EventManager* bus = Instance();
    if (!bus || !callback) return {};
    auto& list = bus->_events[eventName];
    if (!list) list = std::make_shared<Aeon::Rx::ObserverList<>>();
    return list->Add(std::move(callback));
}

void EventManager::TriggerEvent(const std::string& eventName) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto it = bus->_events.find(eventName);
    if (it == bus->_events.end()) return;
    // Hold the list: a callback may stop listening or the bus may change while it runs.
    std::shared_ptr<Aeon::Rx::ObserverList<>> list = it->second;
    list->Deliver();
}

size_t EventManager::ListenerCount(const std::string& eventName) const {
    auto it = _events.find(eventName);
    return it == _events.end() ? 0 : it->second->Count();
}

} // namespace Orvane::Common::Misc
