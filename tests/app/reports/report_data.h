#pragma once

// Data the report tests post to their sandbox through the program's own ApiService: a register
// opened by the signed-in operator, sales, entries.
#include "core/api/api_service.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "support/app_harness.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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
    auto opened = await<bool>([&](auto done) { api.openRegister(startAmount, done); });
    EXPECT_TRUE(opened.has_value()) << opened.error().describe();
    auto check =
        await<std::vector<core::CheckCashier>>([&](auto done) { api.currentRegister(done); });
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

// Posts a sale paid whole by one payment method (the credit card, x02, in one instalment) and
// gives its id ("idXML").
inline std::int64_t postSale(AppHarness& harness, std::int64_t cashierId, std::int64_t salesmanId,
                             const std::vector<core::CartRow>& rows, std::int64_t methodId = 101) {
    double total = 0;
    for (const auto& row : rows)
        total += row.subtotal;
    auto& api = harness.context().api;
    auto posted = await<bool>([&](auto done) {
        api.createSale(std::nullopt, total, total, 0, cashierId, salesmanId, rows,
                       {{.company_payment_method_id = methodId,
                         .amount = total,
                         .parcels = methodId % 100 == 2 ? "1" : " "}},
                       done);
    });
    EXPECT_TRUE(posted.has_value()) << posted.error().describe();
    return harness.session.readInt(core::session_keys::idXML).value_or(-1);
}

// A top-up (category 12, "Complemento") or an expense (14, "Aluguel") of the open register.
inline void postEntry(AppHarness& harness, std::int64_t categoryId, const std::string& description,
                      double amount) {
    auto& api = harness.context().api;
    auto posted = await<bool>(
        [&](auto done) { api.createFinanceEntry(categoryId, description, amount, done); });
    EXPECT_TRUE(posted.has_value()) << posted.error().describe();
}

// The save dialog "Exportar CSV" opened, once it shows.
inline QFileDialog* saveDialog() {
    QFileDialog* found = nullptr;
    waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        return found != nullptr;
    });
    return found;
}

// A CSV file read back: whether it starts with the UTF-8 mark, whether every line ends with CR LF,
// and its lines split into cells at ";" outside quotes, quotes undone.
struct CsvFile {
    bool byteOrderMark = false;
    bool crlf = true;
    std::vector<std::vector<std::string>> lines;
};

inline CsvFile readCsv(const QString& path) {
    CsvFile csv;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return csv;
    QByteArray bytes = file.readAll();
    csv.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    const std::string text = bytes.mid(csv.byteOrderMark ? 3 : 0).toStdString();
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ';') {
            cells.emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            csv.lines.push_back(std::move(cells));
            cells.assign(1, std::string());
            ++i;
        } else if (!quoted && c == '\n') {
            csv.crlf = false;
            csv.lines.push_back(std::move(cells));
            cells.assign(1, std::string());
        } else {
            cells.back() += c;
        }
    }
    if (cells.size() > 1 || !cells[0].empty()) {
        csv.crlf = false; // a last line without its end
        csv.lines.push_back(std::move(cells));
    }
    return csv;
}

} // namespace pdv::app::test_support
