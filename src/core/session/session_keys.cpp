/*
 * Compares by content with strcmp, so key must be a non-null, NUL-terminated string.
 */
#include "core/session/session_keys.h"

#include <cstring>

namespace pdv::core::session_keys {

bool isMemoryOnly(const char* key) {
    return std::strcmp(key, authToken) == 0 || std::strcmp(key, company) == 0 ||
           std::strcmp(key, companies) == 0;
}

} // namespace pdv::core::session_keys
