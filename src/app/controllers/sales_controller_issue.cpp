// SalesController: issuing the fiscal document (emitNfe) and sending the kept CF-e to the backend.
#include "app/async/guarded.h"
#include "app/controllers/sales_controller_jobs.h"
#include "app/controllers/sales_setup.h"
#include "app/navigation/dialog.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/platform/qt_text.h"
#include "app/views/sales/completion/device_message_dialog.h"
#include "core/api/api_service.h"
#include "core/fiscal/nfc_service.h"
#include "core/sale/sale_completion.h"
#include "core/sat/authorized_cfe_keeper.h"
#include "core/sat/io_service.h"
#include "core/sat/sat_issue.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

namespace pdv::app {

namespace {

// The backend's words of a refusal, else a general cause.
QString reasonOf(const core::ApiError& error) {
    // Prefers the words the backend sent with its refusal; without them, a network error reads as
    // no answer from the server and any other kind as an unexpected answer.
    if (const auto words = core::serverMessage(error))
        return toQString(*words);
    return error.kind == core::ApiError::Kind::Network
               ? QStringLiteral("sem resposta do servidor")
               : QStringLiteral("resposta inesperada do servidor");
}

// Gives nullopt when the answer is not an object, lacks the key or holds null there; strings are
// taken as they are and other JSON values go through core::valueText.
std::optional<std::string> textField(const core::Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key) || map[key].is_null())
        return std::nullopt;
    return map[key].is_string() ? map[key].get<std::string>() : core::valueText(map[key]);
}

// Only a successful call whose object answer has "result" equal to "success" counts as accepted;
// any other answer or error leaves the CF-e to be sent again.
bool tookTheCfe(const core::ApiResult<core::Json>& answer) {
    return answer && answer->is_object() && answer->contains("result") &&
           (*answer)["result"] == "success";
}

} // namespace

// Entry without a flow: messages and dialogs go through present with a null flow.
void SalesController::emitNfe(std::int64_t saleId) {
    emitNfeIn(saleId, nullptr);
}

// Prevents two issues of the same sale: the id stays in issuing_ from the insert below until
// finishIssue, which each branch of the callbacks reaches. The early returns before the insert
// emit no issueFinished.
void SalesController::emitNfeIn(std::int64_t saleId, FlowPtr flow) {
    if (isIssuing(saleId)) {
        context_.navigator.showMessage(
            QStringLiteral("A emissão do cupom fiscal desta venda já está em andamento."));
        return;
    }
    // The issue way depends on the session's company, so without one nothing can be decided; the
    // cause is logged and shown.
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        core::logLine("sale", "emitNfe: " + company.error());
        context_.navigator.showMessage(toQString(company.error()));
        return;
    }
    const core::FiscalIssueWay way = core::fiscalIssueWay(*company);
    // Companies without a way to issue return silently, with no message and no issueFinished.
    if (way == core::FiscalIssueWay::None)
        return;
    // Marked before the asynchronous getSale, so a second request during the load hits the
    // isIssuing check.
    issuing_.insert(saleId);
    // The sale is loaded again from the backend so its status and any fiscal data already issued
    // are current.
    context_.api.getSale(
        saleId, guarded(this, [this, saleId, way, flow](core::ApiResult<core::Sale> answer) {
            if (!answer) {
                core::logLine("sale", "getSale para emitir: " + answer.error().describe());
                context_.navigator.showMessage(
                    QStringLiteral(
                        "Não foi possível carregar a venda %1 para emitir o cupom fiscal.")
                        .arg(saleId));
                return finishIssue(saleId, false);
            }
            core::Sale sale = std::move(*answer);
            // A cancelled sale gets no document; the issue ends as not issued.
            if (sale.status == "DELETED") {
                context_.navigator.showMessage(
                    QStringLiteral("A venda %1 está cancelada: nenhum cupom fiscal é emitido.")
                        .arg(saleId));
                return finishIssue(saleId, false);
            }
            if (!sale.accessKey.value_or("").empty() && sale.authorizationXml) {
                // Already issued: the document exists, print it rather than issue a second one.
                context_.navigator.showMessage(
                    QStringLiteral("A venda %1 já tem cupom fiscal emitido.").arg(saleId));
                // Reported as issued, because the sale has its document, and then printed again.
                finishIssue(saleId, true);
                return printCfeIn(std::move(sale), flow);
            }
            // SatDevice issues on the local device; any other way except None goes to the backend.
            if (way == core::FiscalIssueWay::SatDevice)
                issueOnDevice(std::move(sale), flow);
            else
                issueByBackend(std::move(sale), flow);
        }));
}

// Builds the sale's XML for the session company and the configured environment and runs
// core::issueOnDevice as a device job. The result handler branches on the outcome, prints what was
// issued and tells the backend.
void SalesController::issueOnDevice(core::Sale sale, FlowPtr flow) {
    const std::int64_t saleId = sale.id.value_or(0);
    // A missing company here ends the issue as not issued, so issuing_ is cleared.
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        context_.navigator.showMessage(toQString(company.error()));
        return finishIssue(saleId, false);
    }
    const SalesSetup setup = salesSetup(context_);
    core::SatIssueRequest request{.saleId = saleId,
                                  .company = *company,
                                  .document =
                                      core::NfcService::saleXml(sale, *company, setup.environment),
                                  .environment = setup.environment,
                                  .location = setup.library,
                                  .fiscalDir = setup.fiscalDir,
                                  .localNow = localNow,
                                  .random = random_};
    // The job captures the request by copy; the handler keeps its own copy of the XML for the log
    // and copySentDocument.
    runDeviceJob<core::SatIssueResult>(
        [request] { return core::issueOnDevice(request); },
        [this, sale = std::move(sale), flow,
         document = request.document](core::SatIssueResult result) mutable {
            using Outcome = core::SatIssueResult::Outcome;
            const std::int64_t saleId = sale.id.value_or(0);
            switch (result.outcome) {
            // The device had already issued this sale's CF-e and it still waits for the backend.
            // The kept CF-e in result.cfe, which this branch dereferences, fills the sale, which
            // is printed and sent again.
            case Outcome::AlreadyPending:
                context_.navigator.showMessage(
                    QStringLiteral("O CF-e desta venda já foi emitido pelo SAT e é enviado de "
                                   "novo ao sistema."));
                core::fillIssuedSale(sale, *result.cfe);
                finishIssue(saleId, true);
                printCfeIn(sale, flow);
                return tellBackendOfCfe(std::move(sale), flow);
            // Already issued and accepted: only the authorization XML is copied so the receipt can
            // print; the backend is not told again.
            case Outcome::AlreadyTaken:
                context_.navigator.showMessage(
                    QStringLiteral("O CF-e desta venda já foi emitido pelo SAT."));
                sale.authorizationXml = result.cfe->authorizationXml;
                finishIssue(saleId, true);
                return printCfeIn(std::move(sale), flow);
            // Device not loaded or the call failed: the failure is logged and shown in an error
            // dialog, and nothing was issued.
            case Outcome::NotLoaded:
            case Outcome::CallFailed:
                core::logLine("sat",
                              "Emissão da venda " + std::to_string(saleId) + ": " + result.failure);
                present(flow, [this, failure = toQString(result.failure)] {
                    showErrorDialog(context_.navigator, failure);
                });
                return finishIssue(saleId, false);
            // Only a device answer goes on to the reply checks below.
            case Outcome::Answered:
                break;
            }
            // The device time is logged as a count of microseconds, followed by the XML that was
            // sent.
            core::logLine("sat",
                          "SAT respondeu em " + std::to_string(result.deviceTime.count()) + " us");
            core::logLine("sat", "XML Sat");
            core::logLine("sat", document);
            // A reply without "mensagem" is treated as the device not being connected, and the
            // issue ends as not issued.
            const auto mensagem = core::replyField(result.reply, "mensagem");
            core::logLine("sat", mensagem.value_or("(sem mensagem)"));
            if (!mensagem) {
                context_.navigator.showMessage(QStringLiteral("SAT não está conectado."));
                return finishIssue(saleId, false);
            }
            const core::DeviceMessage message = core::readableDeviceMessage(result.reply);
            // The device answered but did not issue; its message shows in a DeviceMessageDialog.
            if (!core::isIssuedCfe(result.reply)) {
                present(flow, [this, message] {
                    context_.navigator.push(new DeviceMessageDialog(message, false));
                });
                return finishIssue(saleId, false);
            }
            // The device issued, so the issue ends as issued, but the reply could not be read;
            // nothing is printed or sent to the backend.
            if (result.unreadable) {
                present(flow, [this, reason = toQString(*result.unreadable)] {
                    showErrorDialog(context_.navigator,
                                    QStringLiteral("O SAT emitiu o cupom fiscal, mas a resposta "
                                                   "não pôde ser lida (%1). Uma cópia foi guardada "
                                                   "para o suporte.")
                                        .arg(reason));
                });
                return finishIssue(saleId, true);
            }
            context_.navigator.showMessage(QStringLiteral("Cupom Fiscal Emitido com sucesso"));
            // Failing to keep the CF-e on this computer only adds a warning; printing and sending
            // go on.
            if (result.keepFailure) {
                present(flow, [this, reason = toQString(*result.keepFailure)] {
                    showWarning(context_.navigator,
                                QStringLiteral("O cupom fiscal foi emitido, mas não pôde ser "
                                               "guardado neste computador (%1). Guarde o cupom "
                                               "impresso.")
                                    .arg(reason));
                });
            }
            // The issued CF-e fills the sale's fiscal fields, which the receipt and the backend
            // call both read.
            core::fillIssuedSale(sale, *result.cfe);
            finishIssue(saleId, true);
            // The customer's CF-e exists whatever the backend will say: its receipt prints at
            // once, while the backend is told.
            printCfeIn(sale, flow);
            // The XML sent to the device is written as a copy; it is moved here, after its last
            // use by the log.
            copySentDocument(saleId, std::move(document));
            // The sale is moved here, after printCfeIn has received its own copy above.
            tellBackendOfCfe(std::move(sale), flow);
        });
}

// Writes the document under saleCfeFileName in the fiscal folder, inside a device job. A failed
// write is only logged and the completion ignores the result, so issuing never waits on it.
void SalesController::copySentDocument(std::int64_t saleId, std::string document) {
    runDeviceJob<bool>(
        [dir = salesSetup(context_).fiscalDir, saleId, document = std::move(document)] {
            const auto written =
                core::IoService(dir).write(core::saleCfeFileName(saleId), document);
            if (!written)
                core::logLine("fiscal", "Cópia do CF-e enviado não gravada: " + written.error());
            return bool(written);
        },
        [](bool) {});
}

// Posts the issued CF-e to the backend. The sale id stays in pendingInFlight_ until the answer, so
// sendPendingCfes skips it meanwhile. Acceptance removes the pending mark and emits cfeSent true.
// Anything else emits cfeSent false and warns that the CF-e stays kept for a later send.
void SalesController::tellBackendOfCfe(core::Sale sale, FlowPtr flow) {
    const std::int64_t saleId = sale.id.value_or(0);
    pendingInFlight_.insert(saleId);
    context_.api.postIssueCfe(
        sale, guarded(this, [this, saleId, flow](core::ApiResult<core::Json> answer) {
            // Cleared before the answer is checked, so a refused send can be tried again by
            // sendPendingCfes.
            pendingInFlight_.erase(saleId);
            if (tookTheCfe(answer)) {
                core::DiskFiscalFolder folder(salesSetup(context_).fiscalDir);
                // A failure to remove the mark is only logged; the sale is still reported as sent.
                if (auto done = core::AuthorizedCfeKeeper(folder).taken(saleId); !done)
                    core::logLine("fiscal", "Marca de CF-e pendente não removida: " + done.error());
                context_.navigator.showMessage(
                    QStringLiteral("Cupom Fiscal Sincronizado com sucesso"));
                emit cfeSent(saleId, true);
                return;
            }
            // Logs the backend's JSON when the call succeeded without "success", else the error
            // description.
            core::logLine("fiscal", "postIssueCfe da venda " + std::to_string(saleId) + ": " +
                                        (answer ? answer->dump() : answer.error().describe()));
            emit cfeSent(saleId, false);
            present(flow, [this] {
                showWarning(context_.navigator,
                            QStringLiteral("O cupom fiscal foi emitido, mas o sistema não "
                                           "confirmou o recebimento. Ele fica guardado neste "
                                           "computador e será enviado de novo automaticamente."));
            });
        }));
}

// Asks the backend to issue the NFC-e and copies the fiscal fields of its answer into the sale.
// The authorization XML is written to the fiscal folder, then the receipt prints.
void SalesController::issueByBackend(core::Sale sale, FlowPtr flow) {
    const std::int64_t saleId = sale.id.value_or(0);
    // A sale with services only has no NFC-e, so the issue ends as not issued.
    if (!sale.hasProducts()) {
        context_.navigator.showMessage(
            QStringLiteral("Venda só de serviços: não há NFC-e a emitir."));
        return finishIssue(saleId, false);
    }
    context_.api.sendDanfe(
        saleId, guarded(this, [this, sale = std::move(sale),
                               flow](core::ApiResult<core::Json> answer) mutable {
            const std::int64_t saleId = sale.id.value_or(0);
            if (!answer) {
                core::logLine("fiscal", "sendDanfe da venda " + std::to_string(saleId) + ": " +
                                            answer.error().describe());
                context_.navigator.showMessage(
                    QStringLiteral("Não foi possível emitir a NFC-e: %1.")
                        .arg(reasonOf(answer.error())));
                return finishIssue(saleId, false);
            }
            core::logLine("fiscal", answer->dump());
            // Each field is replaced by the answer's value, so a missing or null key clears it to
            // nullopt.
            sale.authorizationXml = textField(*answer, "authorization_xml");
            sale.invoiceNumber = textField(*answer, "invoice_number");
            sale.invoiceSerie = textField(*answer, "invoice_serie");
            // The emission time changes only when the answer carries one; otherwise the sale keeps
            // its earlier value.
            if (const auto emission = textField(*answer, "emission_at"))
                sale.emissionAt = core::readIso8601(*emission);
            sale.accessKey = textField(*answer, "access_key");
            // Written directly in the callback, not as a device job; without authorization_xml an
            // empty text is written. A failed write is only logged and the issue still counts as
            // issued.
            const core::IoService io(salesSetup(context_).fiscalDir);
            if (auto copy =
                    io.write(core::saleCfeFileName(saleId), sale.authorizationXml.value_or(""));
                !copy)
                core::logLine("fiscal", "Cópia da NFC-e não gravada: " + copy.error());
            finishIssue(saleId, true);
            printCfeIn(std::move(sale), flow);
        }));
}

// Frees the sale for another emitNfe and reports the end of the issue with whether a document
// exists.
void SalesController::finishIssue(std::int64_t saleId, bool issued) {
    issuing_.erase(saleId);
    emit issueFinished(saleId, issued);
}

// Resends every kept CF-e the backend has not accepted. Entries the keeper cannot read are only
// logged. Each CF-e gets its own postIssueCfe call, answered independently. Acceptance removes its
// pending mark and emits cfeSent true. A refusal is only logged and emits nothing, so the CF-e is
// tried again on a later pass.
void SalesController::sendPendingCfes(std::optional<std::int64_t> leaveOut) {
    core::DiskFiscalFolder folder(salesSetup(context_).fiscalDir);
    const auto pending = core::AuthorizedCfeKeeper(folder).pending();
    // Without a list nothing can be sent, and the whole pass ends.
    if (!pending) {
        core::logLine("fiscal", "CF-e pendentes não listados: " + pending.error());
        return;
    }
    for (const auto& unreadable : pending->unreadable)
        core::logLine("fiscal", "CF-e pendente ilegível: " + unreadable);
    const std::optional<std::int64_t> companyId =
        context_.session.readInt(core::session_keys::companyId);
    // Skipped: the left-out sale, sales already posting or being issued, and CF-e whose unit
    // differs from the session's. For example, a CF-e of unit 5 waits while the session is in unit
    // 7. A CF-e without a unit is always sent; one with a unit is skipped when the session stores
    // none.
    for (const core::AuthorizedCfe& cfe : pending->cfes) {
        // A CF-e of another unit waits until the operator works in that unit again.
        if (cfe.saleId == leaveOut || pendingInFlight_.contains(cfe.saleId) ||
            isIssuing(cfe.saleId) || (cfe.companyId && cfe.companyId != companyId))
            continue;
        // The sale sent is built only from the kept CF-e, with no call to load the sale.
        core::Sale sale;
        core::fillIssuedSale(sale, cfe);
        // Marked before the post so an overlapping pass or tellBackendOfCfe does not send it
        // twice.
        pendingInFlight_.insert(cfe.saleId);
        context_.api.postIssueCfe(
            sale, guarded(this, [this, saleId = cfe.saleId](core::ApiResult<core::Json> answer) {
                pendingInFlight_.erase(saleId);
                if (!tookTheCfe(answer)) {
                    core::logLine("fiscal",
                                  "CF-e pendente da venda " + std::to_string(saleId) +
                                      " ainda não aceito: " +
                                      (answer ? answer->dump() : answer.error().describe()));
                    return;
                }
                core::DiskFiscalFolder folder(salesSetup(context_).fiscalDir);
                if (auto done = core::AuthorizedCfeKeeper(folder).taken(saleId); !done)
                    core::logLine("fiscal", "Marca de CF-e pendente não removida: " + done.error());
                core::logLine("fiscal",
                              "CF-e pendente da venda " + std::to_string(saleId) + " enviado");
                emit cfeSent(saleId, true);
            }));
    }
}

} // namespace pdv::app
