#pragma once

#include "core/models/sale.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace pdv::app {

struct AppContext;

namespace sales_list {

// The sales list's actions that belong to the sale flow: cancelling a
// sale with its reason, and e-mailing its fiscal document. `ended` runs once the cancellation's
// outcome is known (the list then reloads).
void cancelSale(AppContext& context, const core::Sale& sale, const QString& reason,
                std::function<void()> ended);
void openEmail(AppContext& context, std::int64_t saleId);

} // namespace sales_list
} // namespace pdv::app
