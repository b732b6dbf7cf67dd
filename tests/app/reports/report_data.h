#pragma once

// Data the report tests post to their sandbox through the program's own ApiService: a register
// opened by the signed-in operator, sales, entries.
#include "core/api/api_service.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "support/app_harness.h"

#include <gtest/gtest.h>
#include <optional>

namespace pdv::app::test_support {

// Runs an operation and waits for its answer on the event loop.
template <class T, class Start> core::ApiResult<T> await(Start start) {
    std::optional<core::ApiResult<T>> answer;
    start([&](core::ApiResult<T> result) { answer = std::move(result); });
    if (!waitFor([&] { return answer.has_value(); }, 15000))
        return std::unexpected(core::ApiError::network("the test gave up waiting"));
    return std::move(*answer);
}

// Opens a register for the signed-in operator and keeps its id under "cashierID", as the sale
// screen does; gives the id.
inline std::int64_t openRegister(AppHarness& harness, double startAmount = 100.0) {
    auto& api = harness.context().api;
    auto opened = await<bool>([&](auto done) { api.postNewCashier(startAmount, done); });
    EXPECT_TRUE(opened.has_value()) << opened.error().describe();
    auto check = await<std::vector<core::CheckCashier>>([&](auto done) { api.checkCashier(done); });
    const std::int64_t id = check && !check->empty() ? (*check)[0].id.value_or(-1) : -1;
    harness.session.write(core::session_keys::cashierID, id);
    return id;
}

// A line of the unit-1 catalogue (shampoo 1001 at 39.90, corte masculino 1022 at 45.00, ...).
inline core::CartRow line(std::int64_t itemId, const char* type, double price,
                          double quantity = 1) {
    return {.name = "item",
            .quantity = quantity,
            .amount = price,
            .item_id = itemId,
            .item_type = type,
            .subtotal = quantity * price};
}

// Posts a sale paid whole by one payment method and gives its id ("idXML").
inline std::int64_t postSale(AppHarness& harness, std::int64_t cashierId, std::int64_t salesmanId,
                             const std::vector<core::CartRow>& rows, std::int64_t methodId = 101) {
    double total = 0;
    for (const auto& row : rows)
        total += row.subtotal;
    auto& api = harness.context().api;
    auto posted = await<bool>([&](auto done) {
        api.postSales(std::nullopt, total, total, 0, cashierId, salesmanId, rows,
                      {{.company_payment_method_id = methodId, .amount = total}}, done);
    });
    EXPECT_TRUE(posted.has_value()) << posted.error().describe();
    return harness.session.readInt(core::session_keys::idXML).value_or(-1);
}

// A top-up (category 12, "Complemento") or an expense (14, "Aluguel") of the open register.
inline void postEntry(AppHarness& harness, std::int64_t categoryId, const std::string& description,
                      double amount) {
    auto& api = harness.context().api;
    auto posted =
        await<bool>([&](auto done) { api.postEntries(categoryId, description, amount, done); });
    EXPECT_TRUE(posted.has_value()) << posted.error().describe();
}

} // namespace pdv::app::test_support
