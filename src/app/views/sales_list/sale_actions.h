#pragma once

#include "core/models/sale.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace pdv::app {

struct AppContext;

namespace sales_list {

// The sales list's actions that belong to the sale flow (SalesController, EmailSendModal):
// cancelling a sale with its reason, which shows its own outcome, and e-mailing its fiscal
// document. `ended` runs once the cancellation's outcome is known, whatever it is.
void cancelSale(AppContext& context, const core::Sale& sale, const QString& reason,
                std::function<void()> ended);
void openEmail(AppContext& context, std::int64_t saleId);

} // namespace sales_list
} // namespace pdv::app
