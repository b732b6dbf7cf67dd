#pragma once

#include <cstdint>
#include <vector>

namespace pdv::core::print {

// A byte stream for the receipt printer: ESC/POS commands and ISO 8859-1 text.
using Bytes = std::vector<std::uint8_t>;

} // namespace pdv::core::print
