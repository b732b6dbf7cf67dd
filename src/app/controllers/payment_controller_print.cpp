// PaymentController: the fiscal receipt (printCfe), the receipt without fiscal value (printCupom)
// and the receipt on screen.
#include "app/async/guarded.h"
#include "app/components/failure_dialog.h"
#include "app/controllers/payment_controller_jobs.h"
#include "app/controllers/payment_setup.h"
#include "app/controllers/sale_completion_dialogs.h"
#include "app/navigation/dialog.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/platform/qt_text.h"
#include "core/api/api_service.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/cupom_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/print/cupom_printer.h"
#include "core/print/print_failure.h"
#include "core/print/receipt_job.h"

namespace pdv::app {

namespace {

// Advice shown when a sale for a receipt could not be loaded.
const QString kReceiptCheckConnection =
    QStringLiteral("Verifique a conexão com o sistema e tente novamente.");

// Fills the receipt's name into the success text, giving "<name> impresso com sucesso."
QString printedText(core::print::ReceiptKind kind) {
    return QStringLiteral("%1 impresso com sucesso.")
        .arg(QString::fromStdString(core::print::receiptName(kind)));
}

// The Parker map of the sale's "Cupom" document, as the non-fiscal layout reads it.
std::expected<core::Json, std::string> cupomMap(const core::Sale& sale,
                                                const core::Company& company,
                                                const core::SatEnvironment& environment) {
    // The Cupom XML is written first and then parsed by parkerFromXml; a failure comes back as its
    // error string.
    return core::parkerFromXml(core::CupomDocumentWriter::saleXml(sale, company, environment));
}

} // namespace

// Entry without a flow. The retry of a failed fiscal print calls it again with a copy of the same
// sale.
void PaymentController::printCfe(core::Sale sale) {
    printCfeIn(std::move(sale), nullptr);
}

void PaymentController::printCfeIn(core::Sale sale, FlowPtr flow) {
    // A sale without an authorization XML is printed from an empty string.
    const std::string xml = sale.authorizationXml.value_or("");
    const PaymentSetup setup = paymentSetup(context_);
    const QString title = QStringLiteral("Cupom fiscal da venda %1").arg(sale.id.value_or(0));
    // The print runs as a device job; printed turns its result into a message or a failure dialog.
    runDeviceJob<core::print::PrintedReceipt>(
        [printing = setup.printing, xml] { return core::print::printFiscalReceipt(printing, xml); },
        [this, flow, title, sale = std::move(sale)](core::print::PrintedReceipt result) {
            printed(result, core::print::ReceiptKind::CupomFiscal, title, flow,
                    [this, sale] { printCfe(sale); });
        });
}

void PaymentController::printCupom(std::int64_t saleId) {
    printCupomIn(saleId, nullptr);
}

void PaymentController::printCupomIn(std::int64_t saleId, FlowPtr flow) {
    // Each retry starts over from the session read and the sale load.
    const auto retry = [this, saleId] { printCupom(saleId); };
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        core::logLine("sale", "printCupom: " + company.error());
        return printFailed(flow, QStringLiteral("Recibo não impresso"), toQString(company.error()),
                           QStringLiteral("Entre no sistema de novo e tente novamente."), retry);
    }
    // The sale is loaded fresh for each receipt.
    context_.api.sale(
        saleId, guarded(this, [this, saleId, flow, retry,
                               company = *company](core::ApiResult<core::Sale> answer) {
            if (!answer) {
                core::logLine("sale", "sale para o recibo: " + answer.error().describe());
                return printFailed(
                    flow, QStringLiteral("Recibo não impresso"),
                    QStringLiteral("Não foi possível carregar a venda %1 para imprimir o recibo.")
                        .arg(saleId),
                    kReceiptCheckConnection, retry);
            }
            const PaymentSetup setup = paymentSetup(context_);
            auto map = cupomMap(*answer, company, setup.environment);
            if (!map) {
                core::logLine("sale", "Recibo da venda " + std::to_string(saleId) +
                                          " não montado: " + map.error());
                // A layout failure is wrapped as an unprinted PrintedReceipt with layoutFailed
                // set. That way printed and printFailureText report it like any other print
                // failure, with the same retry.
                core::print::PrintedReceipt failed{
                    .outcome = {.printed = false, .message = map.error(), .layoutFailed = true}};
                return printed(failed, core::print::ReceiptKind::Recibo, {}, flow, retry);
            }
            runDeviceJob<core::print::PrintedReceipt>(
                [printing = setup.printing, map = std::move(*map)] {
                    return core::print::printCupomReceipt(printing, map);
                },
                [this, flow, retry, title = QStringLiteral("Recibo da venda %1").arg(saleId)](
                    core::print::PrintedReceipt result) {
                    printed(result, core::print::ReceiptKind::Recibo, title, flow, retry);
                });
        }));
}

void PaymentController::printed(const core::print::PrintedReceipt& result,
                                core::print::ReceiptKind kind, const QString& title,
                                const FlowPtr& flow, std::function<void()> retry) {
    // A print is a failure when its XML was unreadable or the printer did not print. The log gets
    // the driver's message, or "XML ilegível".
    if (!result.readable || !result.outcome.printed) {
        // The driver's own words stay in the log; the operator reads what happened and what to
        // check, and can print again.
        core::logLine("print",
                      core::print::receiptName(kind) + " não impresso: " +
                          (result.readable ? result.outcome.message : std::string("XML ilegível")));
        const auto text = core::print::printFailureText(kind, result);
        return printFailed(flow, toQString(text.title), toQString(text.reason),
                           toQString(text.advice), std::move(retry));
    }
    const QString done = printedText(kind);
    context_.navigator.showMessage(done);
    // printFinished carries the same text that the message shows.
    emit printFinished(true, done);
    // Printed to a folder: nothing came out of a printer, so the receipt shows on screen.
    if (paymentSetup(context_).printsToDirectory() && result.bytes) {
        present(flow, [this, title, bytes = *result.bytes] {
            if (auto* shown = dialogs("receipt preview"))
                context_.navigator.push(shown->receiptPreview(title, bytes, {}));
        });
    }
}

// printFinished(false) goes out at once, while the dialog itself is shown through present.
void PaymentController::printFailed(const FlowPtr& flow, const QString& title,
                                    const QString& reason, const QString& advice,
                                    std::function<void()> retry) {
    emit printFinished(false, reason);
    present(flow, [this, title, reason, advice, retry = std::move(retry)] {
        showFailure(title, reason, advice, retry);
    });
}

void PaymentController::showFailure(const QString& title, const QString& reason,
                                    const QString& advice, std::function<void()> retry) {
    auto* dialog = new FailureDialog(title, reason, advice);
    // The retry button appears only when retry holds a callable. The connection uses this as
    // context, so retryRequested reaches the retry for as long as the controller lives.
    dialog->setRetryOffered(bool(retry));
    if (retry)
        connect(dialog, &FailureDialog::retryRequested, this, std::move(retry));
    context_.navigator.push(dialog);
}

void PaymentController::showReceipt(std::int64_t saleId) {
    // From the on-screen receipt, printing means printing the non-fiscal Cupom.
    showReceiptIn(saleId, [this, saleId] { printCupom(saleId); });
}

void PaymentController::showReceiptIn(std::int64_t saleId, std::function<void()> print) {
    const auto company = core::sessionCompany(context_.session);
    // Without a company, only a message is shown: there is no dialog and no retry.
    if (!company) {
        context_.navigator.showMessage(QString::fromStdString(company.error()));
        return;
    }
    context_.api.sale(
        saleId, guarded(this, [this, saleId, print,
                               company = *company](core::ApiResult<core::Sale> answer) {
            if (!answer) {
                core::logLine("sale", "sale para ver o recibo: " + answer.error().describe());
                context_.navigator.showMessage(
                    QStringLiteral("Não foi possível carregar a venda %1.").arg(saleId));
                return;
            }
            auto map = cupomMap(*answer, company, paymentSetup(context_).environment);
            // A layout error is carried into bytes, so the single check below reports a mapping
            // failure and a rendering failure alike. The buffer is always rendered for 80 mm paper
            // with the current local time.
            auto bytes =
                map ? core::print::CupomPrinter(core::print::PaperSize::Mm80)
                          .bufferDanfe(*map, localNow())
                    : std::expected<core::print::Bytes, std::string>(std::unexpected(map.error()));
            if (!bytes) {
                context_.navigator.showMessage(QStringLiteral("O recibo não pôde ser montado: %1")
                                                   .arg(QString::fromStdString(bytes.error())));
                return;
            }
            // The preview's print action is the callback given by the caller.
            if (auto* shown = dialogs("receipt preview"))
                context_.navigator.push(shown->receiptPreview(
                    QStringLiteral("Recibo da venda %1").arg(saleId), *bytes, print));
        }));
}

} // namespace pdv::app
