#include "engine/core/FieldBinder.h"

#include <algorithm>
#include <cstdlib>

namespace Aeon {

std::vector<std::string> FieldBinder::Unconsumed() const {
    std::vector<std::string> out;
    if (!_fields.is_object()) return out;
    for (auto& [key, _] : _fields.items()) {
        if (std::find(_consumed.begin(), _consumed.end(), key) == _consumed.end()) out.push_back(key);
    }
    return out;
}

void FieldBinder::Read(const nlohmann::json& j, Color& out, const std::string& n) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        bool ok = true;
        for (auto& v : j)
            ok = ok && v.is_number();
        if (ok) {
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
            return;
        }
    }
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t at) {
                return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
            };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return;
        }
    }
    Fail(n, "expected [r, g, b, a] or \"#rrggbb\"");
}

} // namespace Aeon
