#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/rx/Disposable.h"
#include "engine/rx/ObserverList.h"
#include "framework/infosystems/Singleton.h"

namespace Orvane::Common::Misc {

// The scene's named-event bus. Triggering a name calls the callbacks listening to it at that moment, in the order
// they started listening; a name nobody listens to does nothing.
class EventManager : public InfoSystems::SystemImplementation::Singleton<EventManager> {
public:
    using Callback = std::function<void()>;

    // The handle stops this listener when disposed (the same as StopListening).
    static Aeon::Rx::Disposable StartListening(const std::string& eventName, Callback callback);
    static void StopListening(Aeon::Rx::Disposable& listener) { listener.Dispose(); }
    static void TriggerEvent(const std::string& eventName);

    size_t ListenerCount(const std::string& eventName) const;

private:
    std::map<std::string, std::shared_ptr<Aeon::Rx::ObserverList<>>, std::less<>> _events;
};

} // namespace Orvane::Common::Misc
