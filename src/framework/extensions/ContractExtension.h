#pragma once
#include <memory>
#include <string>

#include "framework/container/Contract.h"

namespace Orvane::Common::Extensions {

// How every manager and window obtains its own contract: `ContractExtension::Get<CGame>(this, "")`.
struct ContractExtension {
    template <typename T>
    static std::shared_ptr<T> Get(const Aeon::Component* component, const std::string& identifier) {
        return Contract<T>::Get(component, identifier);
    }
};

} // namespace Orvane::Common::Extensions
