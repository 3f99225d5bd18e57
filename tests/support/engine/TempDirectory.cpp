/*
 * Makes a uniquely named folder on construction and deletes it on destruction.
 */
#include "TempDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Aeon::Testing {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "aeon-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    _path = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code code;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(_path, code);
}

} // namespace Aeon::Testing
