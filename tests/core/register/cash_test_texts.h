#pragma once

#include <string>

namespace pdv::core::cashier::test_texts {

// The no-break space the money form puts after "R$".
inline const std::string nbsp = "\xC2\xA0";

} // namespace pdv::core::cashier::test_texts
