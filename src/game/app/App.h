#pragma once
#include <string>

#include "framework/container/Container.h"

namespace Tessel::Aeonfold {

class App {
public:
    // The contracts of the game managers; lives for the whole process.
    static inline Orvane::Common::Container Managers;

    // The compact amount text of buttons, pearls, costs, incomes and rewards ("1.5k", "123.5m").
    static std::string FormatFloat(float value);
    // The long text of the main resource counter ("999,999,999", "1,234,568k").
    static std::string FormatLong(double value);
};

} // namespace Tessel::Aeonfold
