#pragma once
#include <list>
#include <optional>
#include <typeindex>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/rx/Disposable.h"

namespace Orvane::Common::InfoSystems {

template <typename T = void> class BaseInfo;

// A component that carries the data of one entity; `BaseInfo<>` is the common base.
template <> class BaseInfo<void> : public Aeon::Component {
public:
    Aeon::Rx::CompositeDisposable LifetimeDisposables;
};

using InfoList = std::list<BaseInfo<>*>;

} // namespace Orvane::Common::InfoSystems
