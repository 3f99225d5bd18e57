#pragma once
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Scenario.h"

namespace Orvane::Common::Extensions {

struct IObservableExtensions {
    // Each value of `source` runs the scenario with that value. The scenario lives as long as the subscription.
    template <typename T>
    static Aeon::Rx::Disposable SubscribeScenario(const Aeon::Rx::Observable<T>& source,
                                                  std::shared_ptr<Scenario<T>> scenario) {
        return source.Subscribe([scenario](const T& v) { scenario->Run(v); });
    }
    template <typename T>
    static Aeon::Rx::Disposable SubscribeScenario(Aeon::Rx::ReactiveCommand<T>& source,
                                                  std::shared_ptr<Scenario<T>> scenario) {
        return source.Subscribe([scenario](const T& v) { scenario->Run(v); });
    }
};

} // namespace Orvane::Common::Extensions
