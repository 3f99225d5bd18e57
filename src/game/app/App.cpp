/*
 * Passes amounts on to the framework's number formatter, giving game code one place for both text
 * forms.
 */
#include "game/app/App.h"

#include "framework/misc/NumberFormat.h"

namespace Tessel::Aeonfold {

std::string App::FormatFloat(float value) {
    return Orvane::Common::Misc::FormatFloat(value);
}
std::string App::FormatLong(double value) {
    return Orvane::Common::Misc::FormatLong(value);
}

} // namespace Tessel::Aeonfold
