#pragma once

#include "core/models/sale.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace pdv::app {

struct AppContext;

// The sale operations the register's screens use, done by the payment area
// (`PaymentController`, `EmailDialog`): the one place where the cash screens reach them.
namespace sale_actions {

// Cancels the sale with the reason; `done` hears whether the backend accepted.
void cancelSale(AppContext& context, const core::Sale& sale, const QString& reason,
                std::function<void(bool accepted)> done);
void emitNfe(AppContext& context, std::int64_t saleId);
void printCfe(AppContext& context, const core::Sale& sale);
void printCupom(AppContext& context, std::int64_t saleId);
// Opens the e-mail dialog for the sale's fiscal document.
void openEmail(AppContext& context, std::int64_t saleId);

} // namespace sale_actions
} // namespace pdv::app
