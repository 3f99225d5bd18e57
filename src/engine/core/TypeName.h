#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Aeon {

// The dotted full name of a type ("Tessel.Aeonfold.Data.GameData"): the form that log lines and error texts show.
std::string FullTypeName(const std::type_info& type);

template <typename T> const std::string& FullTypeName() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}

} // namespace Aeon
