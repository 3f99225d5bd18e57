/*
 * Records a failure's reason for LastError(), then hands it to the sink.
 */
#include "engine/storage/KeyValueStore.h"

namespace Aeon::Storage {

void KeyValueStore::Fail(std::string message) {
    _lastError = std::move(message);
    if (_errorSink) {
        _errorSink(_lastError);
    }
}

} // namespace Aeon::Storage
