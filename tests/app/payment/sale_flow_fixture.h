#pragma once

#include "app/application/app_context.h"
#include "app/controllers/payment_controller.h"
#include "app/navigation/dialog.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/print/escpos_decoder.h"
#include "core/sale/sale_draft.h"
#include "support/app_harness.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdv::app::sale_flow_test {

inline constexpr const char* kNfceUnit = "Kavrin Studio Paulista";
inline constexpr const char* kSatUnit = "Kavrin Barbearia Centro";

// The whole program against its own sandbox, printing to a folder and issuing CF-e on the
// emulated SAT device built beside the tests; the fiscal documents go to a folder of the test.
class SaleFlowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    AppContext& context() { return harness->context(); }
    Navigator& navigator() { return harness->navigator(); }
    std::shared_ptr<PaymentController> controller() { return PaymentController::shared(context()); }

    // The topmost open dialog of that type (others may be above it), or nullptr.
    template <class T> T* dialogOf() {
        const auto open = navigator().dialogs();
        for (auto it = open.crbegin(); it != open.crend(); ++it) {
            if (auto* dialog = qobject_cast<T*>(*it))
                return dialog;
        }
        return nullptr;
    }

    // Signs in as the two-unit operator and chooses the unit; opens a register there.
    void signInTo(const char* unit);

    // Runs an operation and waits for its callback.
    template <class T, class Start> core::ApiResult<T> call(Start start) {
        std::optional<core::ApiResult<T>> result;
        QEventLoop loop;
        start([&](core::ApiResult<T> answer) {
            result = std::move(answer);
            loop.quit();
        });
        if (!result) {
            QTimer::singleShot(15000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!result)
            return std::unexpected(core::ApiError::network("the test gave up waiting"));
        return std::move(*result);
    }
    template <class T, class Start> T value(Start start) {
        auto result = call<T>(std::move(start));
        if (!result) {
            ADD_FAILURE() << result.error().describe();
            return T{};
        }
        return std::move(*result);
    }

    core::Sale sale(std::int64_t id);
    core::PaymentMethod method(const std::string& name);
    // A cart row of the unit's catalogue item, as the sale screen fills it.
    core::CartRow row(const std::string& itemName, double quantity, double discount = 0);
    std::int64_t professionalId(const std::string& name);

    // A paid draft: cash covering the due (plus `change`) after an optional general discount.
    core::SaleDraft paidDraft(const std::vector<core::CartRow>& rows, std::int64_t salesman,
                              double generalDiscount = 0, double change = 0);
    // Issues the sale through the controller and waits for its receipt and, in a SAT unit, for the
    // backend's answer to the CF-e (told while the receipt prints).
    void issue(std::int64_t saleId);
    // Posts through the controller and waits for the post-sale dialog; the new sale's id.
    std::int64_t post(const core::SaleDraft& draft);
    // Waits for a fresh home shell other than `before`.
    bool waitForNewShell(QWidget* before, int milliseconds = 8000);

    // The receipts the directory spooler holds, oldest first, decoded.
    QStringList receiptFiles() const;
    std::vector<core::print::ReceiptLine> receipt(int index) const;
    // Sales of the register, straight from the backend.
    std::vector<core::Sale> registerSales();

    QTemporaryDir files;
    std::unique_ptr<test_support::AppHarness> harness;
    std::int64_t cashierId = -1;
};

// The text of the first receipt line that starts with `label` (blanks trimmed), or "".
std::string lineStartingWith(const std::vector<core::print::ReceiptLine>& lines,
                             const std::string& label);
// The money figure ("R$ …") of the receipt line that starts with `label` and a blank, or "".
std::string figure(const std::vector<core::print::ReceiptLine>& lines, const std::string& label);
// The directory of the emulated device library.
std::string emulatorDir();

} // namespace pdv::app::sale_flow_test
