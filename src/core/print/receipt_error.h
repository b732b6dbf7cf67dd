#pragma once

#include <stdexcept>
#include <string>

namespace pdv::core::print {

// Raised while a receipt is laid out (an amount that is not a number, a character the printer's
// code table cannot hold, a QR content too long); the layouts turn it into their failure text, so
// no byte of a failed receipt is ever sent.
class ReceiptError : public std::runtime_error {
public:
    explicit ReceiptError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pdv::core::print
