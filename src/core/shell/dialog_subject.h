#pragma once

#include "core/models/sale.h"

#include <string>

namespace pdv::core {

// The line under a dialog's title that names what the dialog acts on, so that a cancellation or
// an adjustment cannot be confirmed for the wrong record: "Venda #123 · Mariana Conceição ·
// R$ 45,00" (the counter-sale name for a sale without a customer; without an id, "Venda").
std::string saleSubjectText(const Sale& sale);

} // namespace pdv::core
