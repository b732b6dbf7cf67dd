#pragma once

#include "core/api/api_service.h"
#include "support/app_harness.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Readable failures: QStrings print as their text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace pdv::app::test_support {

// The demo unit 1 as the cashier "Caixa Kavrin" sees it.
namespace demo {
inline constexpr std::int64_t kCash = 101, kCredit = 102, kDebit = 103, kPix = 104;
inline constexpr std::int64_t kSangria = 11, kComplemento = 12, kFirstExpense = 14;
inline constexpr std::int64_t kAna = 3;
} // namespace demo

// The whole program against its own sandbox, signed in as the cashier of unit 1 and printing to a
// directory spooler in a temporary folder. Helpers call the backend directly (to prepare a day)
// and wait for the answer.
class CashTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T, class Start> std::optional<T> value(Start start) {
        std::optional<core::ApiResult<T>> result;
        start([&](core::ApiResult<T> answer) { result = std::move(answer); });
        if (!waitFor([&] { return result.has_value(); }, 15000)) {
            ADD_FAILURE() << "no answer";
            return std::nullopt;
        }
        if (!*result) {
            ADD_FAILURE() << result->error().describe();
            return std::nullopt;
        }
        return std::move(**result);
    }

    core::ApiService& api() { return harness->context().api; }
    AppContext& context() { return harness->context(); }
    Navigator& navigator() { return harness->navigator(); }

    // Opens a register through the backend, writes its id under "cashierID" (as the sale screen's
    // check does) and gives it.
    std::int64_t openRegister(double startAmount);
    // Posts a sale of catalogue items by name (quantity 1 each) paid as given; gives its id.
    std::int64_t postSale(std::int64_t cashierId, const std::vector<std::string>& items,
                          const std::vector<core::PaymentEntry>& payments,
                          std::optional<std::int64_t> customerId = std::nullopt);
    void recordEntry(std::int64_t categoryId, const std::string& description, double amount);
    core::RegisterPosition position(std::int64_t cashierId);
    std::int64_t openCashierId();

    // Whether the sandbox holds no fault switch any more (a request has taken the last one), so a
    // test can be sure which of two requests met it.
    bool faultsTaken();

    // The files the directory spooler wrote, in order.
    QStringList printedFiles() const;
    // The text preview of the n-th printed document.
    QString printedPreview(int index) const;

    // Waits for the top dialog to be a T.
    template <class T> T* waitForDialog(int milliseconds = 5000) {
        waitFor([&] { return harness->topDialog<T>() != nullptr; }, milliseconds);
        return harness->topDialog<T>();
    }

    std::unique_ptr<AppHarness> harness;
    HomePage* home = nullptr;
    QTemporaryDir spool;
};

} // namespace pdv::app::test_support
