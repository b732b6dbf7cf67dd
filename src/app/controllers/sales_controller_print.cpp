// SalesController: the fiscal receipt (printCfe), the receipt without fiscal value (printCupom)
// and the receipt on screen.
#include "app/async/guarded.h"
#include "app/controllers/sales_controller_jobs.h"
#include "app/controllers/sales_setup.h"
#include "app/navigation/dialog.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/views/sales/completion/receipt_preview_dialog.h"
#include "core/api/api_service.h"
#include "core/fiscal/cupom_service.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/parker.h"
#include "core/print/cupom_printer.h"
#include "core/print/receipt_job.h"

namespace pdv::app {

namespace {

// Shared by printCfeIn, printCupomIn and printed. The unreadable text serves both for a sale
// without authorization XML and for a print result that could not be read.
const QString kUnreadableXml = QStringLiteral("Erro ao processar o XML do Cupom Fiscal.");
const QString kPrinted = QStringLiteral("Cupom Fiscal impresso com sucesso.");
// A prefix: the cause of the failure is appended to it.
const QString kPrintFailed = QStringLiteral("Erro ao imprimir Cupom Fiscal: ");

// The Parker map of the sale's "Cupom" document, as the non-fiscal layout reads it.
std::expected<core::Json, std::string> cupomMap(const core::Sale& sale,
                                                const core::Company& company,
                                                const core::SatEnvironment& environment) {
    // Builds the sale's non-fiscal XML and converts it to a Parker map; any error of the
    // conversion is passed back as text.
    return core::parkerFromXml(core::cupomService::saleXml(sale, company, environment));
}

} // namespace

// Entry without a flow, as printCfeIn with a null flow.
void SalesController::printCfe(core::Sale sale) {
    printCfeIn(std::move(sale), nullptr);
}

// Prints the sale's authorization XML as the fiscal receipt in a device job. A missing or empty
// XML fails at once with printFinished false and no job. The title names the sale id, or 0 when
// the sale has none.
void SalesController::printCfeIn(core::Sale sale, FlowPtr flow) {
    const std::string xml = sale.authorizationXml.value_or("");
    if (xml.empty()) {
        context_.navigator.showMessage(kUnreadableXml);
        emit printFinished(false, kUnreadableXml);
        return;
    }
    const SalesSetup setup = salesSetup(context_);
    runDeviceJob<core::print::PrintedReceipt>(
        [printing = setup.printing, xml] { return core::print::printFiscalReceipt(printing, xml); },
        [this, flow, title = QStringLiteral("Cupom fiscal da venda %1").arg(sale.id.value_or(0))](
            core::print::PrintedReceipt result) { printed(result, title, flow); });
}

void SalesController::printCupom(std::int64_t saleId) {
    printCupomIn(saleId, nullptr);
}

// Reloads the sale, builds its Parker map and prints the non-fiscal receipt in a device job.
// Without a session company, only a message shows and printFinished is not emitted, unlike the
// later failures.
void SalesController::printCupomIn(std::int64_t saleId, FlowPtr flow) {
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        context_.navigator.showMessage(kPrintFailed + QString::fromStdString(company.error()));
        return;
    }
    context_.api.getSale(
        saleId,
        guarded(this, [this, saleId, flow, company = *company](core::ApiResult<core::Sale> answer) {
            if (!answer) {
                core::logLine("sale", "getSale para o recibo: " + answer.error().describe());
                const QString text =
                    QStringLiteral("Não foi possível carregar a venda %1 para imprimir o recibo.")
                        .arg(saleId);
                context_.navigator.showMessage(text);
                emit printFinished(false, text);
                return;
            }
            const SalesSetup setup = salesSetup(context_);
            // The map is built before the job, so a build error is reported without touching the
            // printer.
            auto map = cupomMap(*answer, company, setup.environment);
            if (!map) {
                const QString text = kPrintFailed + QString::fromStdString(map.error());
                context_.navigator.showMessage(text);
                emit printFinished(false, text);
                return;
            }
            runDeviceJob<core::print::PrintedReceipt>(
                [printing = setup.printing, map = std::move(*map)] {
                    return core::print::printCupomReceipt(printing, map);
                },
                [this, flow, title = QStringLiteral("Recibo da venda %1").arg(saleId)](
                    core::print::PrintedReceipt result) { printed(result, title, flow); });
        }));
}

// Checks the result in order: unreadable, then not printed, then printed. Each case shows one
// message and emits printFinished once.
void SalesController::printed(const core::print::PrintedReceipt& result, const QString& title,
                              const FlowPtr& flow) {
    if (!result.readable) {
        context_.navigator.showMessage(kUnreadableXml);
        emit printFinished(false, kUnreadableXml);
        return;
    }
    if (!result.outcome.printed) {
        const QString text = kPrintFailed + QString::fromStdString(result.outcome.message);
        context_.navigator.showMessage(text);
        emit printFinished(false, text);
        return;
    }
    context_.navigator.showMessage(kPrinted);
    emit printFinished(true, kPrinted);
    // Printed to a folder: nothing came out of a printer, so the receipt shows on screen.
    if (salesSetup(context_).printsToDirectory() && result.bytes) {
        present(flow, [this, title, bytes = *result.bytes] {
            context_.navigator.push(new ReceiptPreviewDialog(title, bytes, false));
        });
    }
}

void SalesController::showReceipt(std::int64_t saleId) {
    // The dialog's print button calls printCupom, which loads the sale again rather than reusing
    // these bytes.
    showReceiptIn(saleId, [this, saleId] { printCupom(saleId); });
}

// Loads the sale and renders its receipt on 80 mm paper at localNow. It opens the preview with
// printRequested connected to the given print callback. Failures show a message only and emit no
// printFinished.
void SalesController::showReceiptIn(std::int64_t saleId, std::function<void()> print) {
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        context_.navigator.showMessage(QString::fromStdString(company.error()));
        return;
    }
    context_.api.getSale(
        saleId, guarded(this, [this, saleId, print,
                               company = *company](core::ApiResult<core::Sale> answer) {
            if (!answer) {
                core::logLine("sale", "getSale para ver o recibo: " + answer.error().describe());
                context_.navigator.showMessage(
                    QStringLiteral("Não foi possível carregar a venda %1.").arg(saleId));
                return;
            }
            auto map = cupomMap(*answer, company, salesSetup(context_).environment);
            // A map error is turned into the same expected type as the buffer result, so one check
            // below reports either failure.
            auto bytes =
                map ? core::print::CupomPrinter(core::print::PaperSize::Mm80)
                          .bufferDanfe(*map, localNow())
                    : std::expected<core::print::Bytes, std::string>(std::unexpected(map.error()));
            if (!bytes) {
                context_.navigator.showMessage(QStringLiteral("O recibo não pôde ser montado: %1")
                                                   .arg(QString::fromStdString(bytes.error())));
                return;
            }
            auto* dialog = new ReceiptPreviewDialog(
                QStringLiteral("Recibo da venda %1").arg(saleId), *bytes, true);
            connect(dialog, &ReceiptPreviewDialog::printRequested, this, print);
            context_.navigator.push(dialog);
        }));
}

} // namespace pdv::app
