#pragma once

#include <stdexcept>
#include <string>

namespace pdv::core {

// A backend value of a type that the record does not accept. The whole conversion fails; the text
// names the record, the key and what was expected, for the diagnostic log.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pdv::core
