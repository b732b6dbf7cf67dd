#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// The pieces of a postal address, each possibly empty.
struct AddressParts {
    std::string_view street;
    std::string_view number;
    std::string_view district;
    std::string_view city;
    std::string_view state;
};

// An address on one line as it is written in Brazil: "Avenida Paulista, 1578 - Bela Vista, São
// Paulo - SP". Empty or blank pieces are left out with their separators ("Rua Augusta, 55",
// "Avenida Paulista - Bela Vista"); no pieces give an empty text.
std::string addressText(const AddressParts& parts);

} // namespace pdv::core
