// PaymentController: cancelling a sale (device window, then the backend once) and e-mailing its
// fiscal document.
#include "app/async/guarded.h"
#include "app/controllers/payment_controller_jobs.h"
#include "app/controllers/payment_setup.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/print/print_failure.h"
#include "core/print/receipt_job.h"
#include "core/sale/sale_completion.h"
#include "core/sat/io_service.h"
#include "core/sat/sale_cancellation.h"

#include <QStringList>
#include <filesystem>
#include <system_error>

namespace pdv::app {

namespace {

// The cancellation's error for the operator: its cause without the trace of the steps that ran
// (that goes to the log).
QString withoutTrace(const std::string& error) {
    QStringList kept;
    for (const QString& line : QString::fromStdString(error).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("  em ")))
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

void PaymentController::cancelSale(core::Sale sale, std::string reason,
                                   std::function<void(bool)> done) {
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        core::logLine("sale", "cancelSale: " + company.error());
        showErrorDialog(context_.navigator, QStringLiteral("Não foi possível cancelar a venda!"));
        if (done)
            done(false);
        return;
    }
    const PaymentSetup setup = paymentSetup(context_);
    bool onDevice =
        sale.emissionAt &&
        core::cancelsOnDeviceFirst(*company, sale, instantOf(*sale.emissionAt), nowInstant());
    bool deviceCancelledBefore = false;
    if (onDevice && sale.id) {
        // The device already cancelled this CF-e (an earlier try whose backend step failed):
        // only the backend is left to tell, and a failure again still says the device's part.
        std::error_code error;
        if (std::filesystem::exists(setup.fiscalDir / core::cancelSaleCfeFileName(*sale.id),
                                    error)) {
            core::logLine("sale", "CF-e da venda " + std::to_string(*sale.id) +
                                      " já cancelado no SAT: só o sistema é avisado");
            onDevice = false;
            deviceCancelledBefore = true;
        }
    }
    if (!onDevice)
        return tellBackendOfCancel(std::move(sale), std::move(reason), std::move(done),
                                   deviceCancelledBefore);

    runDeviceJob<std::expected<core::Sale, std::string>>(
        [&session = context_.session, company = *company, setup, sale, reason,
         random = random_]() -> std::expected<core::Sale, std::string> {
            const core::IoService io(setup.fiscalDir);
            // No backend callback: the backend is told once, by the controller, afterwards.
            const core::SaleCancellation cancellation(
                session, core::standardSatBridgeOpener(setup.environment, *random, setup.library),
                io, {}, localNow);
            core::Sale cancelled = sale;
            if (auto result = cancellation.cancelFor(company, cancelled, reason); !result)
                return std::unexpected(result.error());
            return cancelled;
        },
        [this, reason, done](std::expected<core::Sale, std::string> result) {
            if (!result) {
                core::logLine("sat", result.error());
                showErrorDialog(context_.navigator, withoutTrace(result.error()));
                if (done)
                    done(false);
                return;
            }
            tellBackendOfCancel(std::move(*result), reason, done, true);
        });
}

void PaymentController::printCancellation(const core::Sale& sale) {
    const std::string xml = sale.cancelXml.value_or("");
    const PaymentSetup setup = paymentSetup(context_);
    const QString title = QStringLiteral("Cancelamento da venda %1").arg(sale.id.value_or(0));
    runDeviceJob<core::print::PrintedReceipt>(
        [printing = setup.printing, xml] {
            return core::print::printCancellationReceipt(printing, xml);
        },
        [this, title, sale](core::print::PrintedReceipt result) {
            // Not shown on screen when printed to a folder: the cancellation's outcome (success
            // card or error) stays on top; the message bar says it printed.
            result.bytes.reset();
            printed(result, core::print::ReceiptKind::Cancelamento, title, nullptr,
                    [this, sale] { printCancellation(sale); });
        });
}

void PaymentController::tellBackendOfCancel(core::Sale sale, std::string reason,
                                            std::function<void(bool)> done, bool deviceCancelled) {
    const std::int64_t saleId = sale.id.value_or(0);
    // The device's cancelling CF-e, when this cancellation made one: its extract prints once the
    // outcome is shown (whatever the backend said, the CF-e is cancelled).
    std::optional<core::Sale> extract;
    if (sale.cancelXml && !sale.cancelXml->empty())
        extract = sale;
    const auto outcome = [this, done, deviceCancelled, extract](bool cancelled) {
        cancelOutcome(cancelled, done, deviceCancelled);
        if (extract)
            printCancellation(*extract);
    };
    context_.api.cancelSale(
        sale, std::move(reason),
        guarded(this, [this, outcome, saleId](core::ApiResult<bool> answer) {
            if (answer)
                return outcome(true);
            core::logLine("sale", "cancelSale: " + answer.error().describe());
            // The answer may be lost while the sale was cancelled (the request sent again then
            // meets "already cancelled"): the sale's state, read back, says what is true.
            context_.api.sale(saleId,
                              guarded(this, [outcome, saleId](core::ApiResult<core::Sale> stored) {
                                  const bool cancelled = stored && core::isCancelledSale(*stored);
                                  if (cancelled)
                                      core::logLine("sale", "a venda " + std::to_string(saleId) +
                                                                " está cancelada no sistema");
                                  outcome(cancelled);
                              }));
        }));
}

void PaymentController::cancelOutcome(bool cancelled, const std::function<void(bool)>& done,
                                      bool deviceCancelled) {
    // The caller reacts first (it may close its dialogs), so the outcome stays on top.
    if (done)
        done(cancelled);
    if (cancelled) {
        showSuccess(context_.navigator, QStringLiteral("Venda cancelada com sucesso!"));
        return;
    }
    showErrorDialog(context_.navigator,
                    deviceCancelled
                        ? QStringLiteral("O CF-e desta venda foi cancelado no SAT, mas não foi "
                                         "possível cancelar a venda no sistema. Tente cancelar a "
                                         "venda de novo: o SAT não será chamado outra vez.")
                        : QStringLiteral("Não foi possível cancelar a venda!"));
}

void PaymentController::nfeEmail(std::int64_t saleId, std::string email,
                                 std::function<void(bool)> done) {
    context_.api.emailNfce(
        saleId, std::move(email), guarded(this, [this, done](core::ApiResult<bool> answer) {
            if (answer) {
                showSuccess(context_.navigator, QStringLiteral("NFE enviada com sucesso!"));
            } else {
                core::logLine("sale", "emailNfce: " + answer.error().describe());
                showErrorDialog(context_.navigator,
                                QStringLiteral("Não foi possível enviar, tente novamente!"));
            }
            if (done)
                done(answer.has_value());
        }));
}

} // namespace pdv::app
