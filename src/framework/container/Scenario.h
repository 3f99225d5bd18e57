#pragma once
#include <memory>

#include "engine/rx/Observable.h"

namespace Orvane::Common {

// A named sequence of steps started by a command; T is the command's argument (Unit for none).
template <typename T> class Scenario {
public:
    virtual ~Scenario() = default;
    virtual void Run(const T& args) = 0;
};

} // namespace Orvane::Common
