#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// A CPF or CNPJ as lists, details and receipts show it: 11 digits (bare or masked) as
// "NNN.NNN.NNN-NN", 14 as "NN.NNN.NNN/NNNN-NN"; any other text as it is.
std::string taxIdText(std::string_view taxId);

// Whether a CPF (11 digits) or a CNPJ (14 digits) is one the tax authority could have issued: its
// two check digits match and its digits are not all the same. Only the digits count, so masked and
// bare input are read alike; any other count of digits is not valid.
bool isValidCpf(std::string_view cpf);
bool isValidCnpj(std::string_view cnpj);

} // namespace pdv::core
