#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Aeon {

// Fills "{0}", "{1}", ... in a translated text with the given arguments. The pattern comes from a translation
// sheet, so it is never treated as a printf format: "{{" and "}}" stand for literal braces, a placeholder whose
// index has no argument stays as written, and anything else between braces is copied unchanged.
std::string FillPlaceholders(std::string_view pattern, std::span<const std::string> args);

} // namespace Aeon
