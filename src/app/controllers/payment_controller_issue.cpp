// PaymentController: issuing the fiscal document (emitNfe) and sending the kept CF-e to the
// backend.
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
#include "core/sale/fiscal_issue_decision.h"
#include "core/sale/sale_completion.h"
#include "core/sat/authorized_cfe_keeper.h"
#include "core/sat/io_service.h"
#include "core/sat/sat_issue.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QTimer>

namespace pdv::app {

namespace {

// The backend's words of a refusal, else a general cause.
QString reasonOf(const core::ApiError& error) {
    // Uses the backend's own refusal text when serverMessage finds one; otherwise a Network error
    // reads as no answer from the server, and every other error kind reads as an unexpected
    // answer.
    if (const auto words = core::serverMessage(error))
        return toQString(*words);
    return error.kind == core::ApiError::Kind::Network
               ? QStringLiteral("sem resposta do servidor")
               : QStringLiteral("resposta inesperada do servidor");
}

// Title of every failure dialog that issueFailed builds.
const QString kNotIssued = QStringLiteral("Cupom Fiscal não emitido");
const QString kCheckConnection =
    QStringLiteral("Verifique a conexão com o sistema e tente novamente.");
const QString kCheckDevice =
    QStringLiteral("Verifique se o SAT está ligado, conectado a este computador e com o seu "
                   "programa instalado.");
// A slow answer shows the busy state; a quick one shows nothing.
constexpr int kIssueBusyDelayMs = 300;

// Counts as taken only when the call succeeded and backendTookCfe accepts the body. A transport
// error and a refusing body are treated the same way, so the kept CF-e stays pending in both
// cases.
bool tookTheCfe(const core::ApiResult<core::Json>& answer) {
    return answer && core::backendTookCfe(*answer);
}

} // namespace

// Entry point without a flow. The retry buttons of issue failures also come back here, so each
// retry starts a fresh pass through the isIssuing guard.
void PaymentController::emitNfe(std::int64_t saleId) {
    emitNfeIn(saleId, nullptr);
}

void PaymentController::emitNfeIn(std::int64_t saleId, FlowPtr flow) {
    // Guards against a double issue: issuing_ holds a sale id from its insert below until
    // finishIssue. A second request for the same sale in that window only gets a message.
    if (isIssuing(saleId)) {
        context_.navigator.showMessage(
            QStringLiteral("A emissão do cupom fiscal desta venda já está em andamento."));
        return;
    }
    // On this early failure nothing has been added to issuing_ yet, so issueFailed is called
    // without finishIssue.
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        core::logLine("sale", "emitNfe: " + company.error());
        return issueFailed(flow, saleId, toQString(company.error()),
                           QStringLiteral("Entre no sistema de novo e tente novamente."));
    }
    const core::FiscalIssueWay way = core::fiscalIssueWay(*company);
    // With no issuing way configured, the sale is left alone without any message, and issuing_ is
    // untouched.
    if (way == core::FiscalIssueWay::None)
        return;
    // Inserted before the asynchronous load. From here on, every branch of the callback, of
    // issueOnDevice and of issueByBackend ends in finishIssue; otherwise the sale would stay
    // blocked by the guard above.
    issuing_.insert(saleId);
    // Only the backend way gets the delayed busy card.
    if (way == core::FiscalIssueWay::Backend)
        showIssueBusy(saleId, flow);
    // The decision below works on the backend's current copy of the sale, not on any copy the
    // caller holds.
    context_.api.sale(
        saleId, guarded(this, [this, saleId, way, flow](core::ApiResult<core::Sale> answer) {
            if (!answer) {
                core::logLine("sale", "sale para emitir: " + answer.error().describe());
                // The sale is released from issuing_ before the failure dialog appears, so its
                // retry is not stopped by the in-progress guard.
                finishIssue(saleId, false);
                return issueFailed(
                    flow, saleId,
                    QStringLiteral(
                        "Não foi possível carregar a venda %1 para emitir o cupom fiscal.")
                        .arg(saleId),
                    kCheckConnection);
            }
            core::Sale sale = std::move(*answer);
            // issueStep picks one of five steps from the sale and the issuing way. Each case
            // either finishes the issue here or hands the sale on to a method that finishes it.
            switch (core::issueStep(sale, way)) {
            case core::IssueStep::Cancelled:
                context_.navigator.showMessage(
                    QStringLiteral("A venda %1 está cancelada: nenhum cupom fiscal é emitido.")
                        .arg(saleId));
                return finishIssue(saleId, false);
            case core::IssueStep::PrintExisting:
                // Already issued: the document exists, print it rather than issue a second one.
                context_.navigator.showMessage(
                    QStringLiteral("A venda %1 já tem cupom fiscal emitido.").arg(saleId));
                // Marked issued because a fiscal document already exists; only a reprint follows.
                finishIssue(saleId, true);
                return printCfeIn(std::move(sale), flow);
            case core::IssueStep::ServicesOnly:
                context_.navigator.showMessage(
                    QStringLiteral("Venda só de serviços: não há NFC-e a emitir."));
                return finishIssue(saleId, false);
            case core::IssueStep::IssueOnDevice:
                return issueOnDevice(std::move(sale), flow);
            case core::IssueStep::IssueByBackend:
                return issueByBackend(std::move(sale), flow);
            }
        }));
}

// The retry closure calls emitNfe, so a retried issue runs without the original flow.
void PaymentController::issueFailed(const FlowPtr& flow, std::int64_t saleId, const QString& reason,
                                    const QString& advice) {
    present(flow, [this, saleId, reason, advice] {
        showFailure(kNotIssued, reason, advice, [this, saleId] { emitNfe(saleId); });
    });
}

void PaymentController::showIssueBusy(std::int64_t saleId, const FlowPtr& flow) {
    // The backend may take its time to issue the NFC-e: from the button until it is issued or
    // fails, a busy card says so (and comes back over the fresh sale screen after the return).
    const auto show = [this, saleId] {
        // Skipped when the issue ended before the delay ran out, or when a busy card is already
        // open. For example, an answer after 120 ms ends the issue before the 300 ms timer, so no
        // card appears; with two sales issuing, only one card is shown.
        if (!isIssuing(saleId) || (issueBusy_ && !issueBusy_->isFinished()))
            return;
        // If dialogs returns null, no card is shown and the issue goes on regardless.
        auto* shown = dialogs("issue busy card");
        if (!shown)
            return;
        issueBusy_ =
            shown->busyCard(QStringLiteral("Aguarde: emitindo a NFC-e da venda %1...").arg(saleId));
        context_.navigator.push(issueBusy_);
    };
    QTimer::singleShot(kIssueBusyDelayMs, this, show);
    // With a flow, the same check is also handed to present, so a card can come back over the next
    // screen. The guard in show keeps this from opening a second card.
    if (flow)
        present(flow, show);
}

void PaymentController::endIssueBusy() {
    // issueBusy_ is accepted but not reset. The isFinished check in show is what lets a later
    // issue open a new card.
    if (issueBusy_)
        issueBusy_->accept();
}

void PaymentController::issueOnDevice(core::Sale sale, FlowPtr flow) {
    // A sale without an id is treated as id 0 for the guard, the logs and finishIssue.
    const std::int64_t saleId = sale.id.value_or(0);
    // The company is read again here rather than taken from emitNfeIn; a failure still has to
    // release the sale from issuing_.
    const auto company = core::sessionCompany(context_.session);
    if (!company) {
        finishIssue(saleId, false);
        return issueFailed(flow, saleId, toQString(company.error()),
                           QStringLiteral("Entre no sistema de novo e tente novamente."));
    }
    const PaymentSetup setup = paymentSetup(context_);
    // The CF-e XML is built on this thread, before the device job starts. The job gets a copy of
    // the whole request.
    core::SatIssueRequest request{
        .saleId = saleId,
        .sale = sale,
        .backend = context_.api.baseUrl(),
        .company = *company,
        .document = core::CfeDocumentWriter::saleXml(sale, *company, setup.environment),
        .environment = setup.environment,
        .location = setup.library,
        .fiscalDir = setup.fiscalDir,
        .localNow = localNow,
        .random = random_};
    runDeviceJob<core::SatIssueResult>(
        [request] { return core::issueOnDevice(request); },
        [this, sale = std::move(sale), flow,
         document = request.document](core::SatIssueResult result) mutable {
            using Outcome = core::SatIssueResult::Outcome;
            const std::int64_t saleId = sale.id.value_or(0);
            switch (result.outcome) {
            // The SAT issued this sale earlier and the CF-e is still kept as pending: the sale is
            // filled from it, printed and reported to the backend again. No new CF-e is made.
            case Outcome::AlreadyPending:
                context_.navigator.showMessage(
                    QStringLiteral("O CF-e desta venda já foi emitido pelo SAT e é enviado de "
                                   "novo ao sistema."));
                core::fillIssuedSale(sale, *result.cfe);
                finishIssue(saleId, true);
                printCfeIn(sale, flow);
                return tellBackendOfCfe(std::move(sale), *result.cfe, flow);
            // The backend already holds this CF-e, so only its authorization XML is copied for
            // printing and nothing is sent.
            case Outcome::AlreadyTaken:
                context_.navigator.showMessage(
                    QStringLiteral("O CF-e desta venda já foi emitido pelo SAT."));
                sale.authorizationXml = result.cfe->authorizationXml;
                finishIssue(saleId, true);
                return printCfeIn(std::move(sale), flow);
            // The device library could not be loaded or the call failed. The failure text is shown
            // with advice to check the SAT, and the dialog offers a retry.
            case Outcome::NotLoaded:
            case Outcome::CallFailed:
                core::logLine("sat",
                              "Emissão da venda " + std::to_string(saleId) + ": " + result.failure);
                finishIssue(saleId, false);
                return issueFailed(flow, saleId, toQString(result.failure), kCheckDevice);
            case Outcome::Answered:
                break;
            }
            core::logLine("sat",
                          "SAT respondeu em " + std::to_string(result.deviceTime.count()) + " us");
            core::logLine("sat", "XML Sat");
            core::logLine("sat", document);
            // A reply without a "mensagem" field is read as the SAT not being connected.
            const auto mensagem = core::replyField(result.reply, "mensagem");
            core::logLine("sat", mensagem.value_or("(sem mensagem)"));
            if (!mensagem) {
                finishIssue(saleId, false);
                return issueFailed(flow, saleId, QStringLiteral("SAT não está conectado."),
                                   kCheckDevice);
            }
            const core::DeviceMessage message = core::readableDeviceMessage(result.reply);
            // The SAT answered but issued no CF-e. The refusal dialog shows its readable message
            // and offers a retry.
            if (!core::isIssuedCfe(result.reply)) {
                present(flow, [this, message, saleId] {
                    if (auto* shown = dialogs("device refusal"))
                        context_.navigator.push(
                            shown->deviceRefusal(message, [this, saleId] { emitNfe(saleId); }));
                });
                return finishIssue(saleId, false);
            }
            // A CF-e exists but its reply could not be parsed. The empty retry turns off the retry
            // button, the issue counts as done, and there is no print and no backend report.
            if (result.unreadable) {
                present(flow, [this, reason = toQString(*result.unreadable)] {
                    // Issued: sending it again would make a second CF-e. Nothing to repeat.
                    showFailure(QStringLiteral("Cupom Fiscal emitido, mas ilegível"),
                                QStringLiteral("O SAT emitiu o cupom fiscal, mas a resposta não "
                                               "pôde ser lida (%1).")
                                    .arg(reason),
                                QStringLiteral("Uma cópia foi guardada para o suporte. Não emita "
                                               "esta venda de novo: chame o suporte."),
                                {});
                });
                return finishIssue(saleId, true);
            }
            context_.navigator.showMessage(QStringLiteral("Cupom Fiscal Emitido com sucesso"));
            // A failure to keep the CF-e on disk is only a warning; printing and reporting still
            // follow.
            if (result.keepFailure) {
                present(flow, [this, reason = toQString(*result.keepFailure)] {
                    showWarning(context_.navigator,
                                QStringLiteral("O cupom fiscal foi emitido, mas não pôde ser "
                                               "guardado neste computador (%1). Guarde o cupom "
                                               "impresso.")
                                    .arg(reason));
                });
            }
            // Filled before printing, so the receipt has the authorization data of the new CF-e.
            core::fillIssuedSale(sale, *result.cfe);
            finishIssue(saleId, true);
            // The customer's CF-e exists whatever the backend will say: its receipt prints at
            // once, while the backend is told.
            printCfeIn(sale, flow);
            // The copy is written in its own device job, and its outcome is only logged.
            copySentDocument(core::sentCfeFileName(*result.cfe), std::move(document));
            tellBackendOfCfe(std::move(sale), *result.cfe, flow);
        });
}

// Writes the sent XML into the fiscal folder. A write failure is logged and the done callback
// ignores the result.
void PaymentController::copySentDocument(std::string fileName, std::string document) {
    runDeviceJob<bool>(
        [dir = paymentSetup(context_).fiscalDir, fileName = std::move(fileName),
         document = std::move(document)] {
            const auto written = core::IoService(dir).write(fileName, document);
            if (!written)
                core::logLine("fiscal", "Cópia do CF-e enviado não gravada: " + written.error());
            return bool(written);
        },
        [](bool) {});
}

void PaymentController::tellBackendOfCfe(core::Sale sale, core::AuthorizedCfe cfe, FlowPtr flow) {
    const std::int64_t saleId = sale.id.value_or(0);
    // While the report is in flight, sendPendingCfes skips this sale, so the same CF-e is not sent
    // twice at once.
    pendingInFlight_.insert(saleId);
    context_.api.reportIssuedCfe(
        sale, guarded(this, [this, saleId, cfe, flow](core::ApiResult<core::Json> answer) {
            // Cleared on any answer, accepted or not.
            pendingInFlight_.erase(saleId);
            if (tookTheCfe(answer)) {
                // Accepted: the keeper's pending mark is removed so later passes do not send the
                // CF-e again. A removal failure is only logged.
                core::DiskFiscalFolder folder(paymentSetup(context_).fiscalDir);
                if (auto done = core::AuthorizedCfeKeeper(folder).taken(cfe); !done)
                    core::logLine("fiscal", "Marca de CF-e pendente não removida: " + done.error());
                context_.navigator.showMessage(
                    QStringLiteral("Cupom Fiscal Sincronizado com sucesso"));
                emit cfeSent(saleId, true);
                return;
            }
            // Not accepted: the pending mark stays on disk, so a later sendPendingCfes pass can
            // list and send it.
            core::logLine("fiscal", "reportIssuedCfe da venda " + std::to_string(saleId) + ": " +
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

// The backend issues the NFC-e itself, so nothing is kept as pending locally.
void PaymentController::issueByBackend(core::Sale sale, FlowPtr flow) {
    const std::int64_t saleId = sale.id.value_or(0);
    context_.api.issueNfce(
        saleId, guarded(this, [this, sale = std::move(sale),
                               flow](core::ApiResult<core::Json> answer) mutable {
            const std::int64_t saleId = sale.id.value_or(0);
            if (!answer) {
                core::logLine("fiscal", "issueNfce da venda " + std::to_string(saleId) + ": " +
                                            answer.error().describe());
                finishIssue(saleId, false);
                return issueFailed(flow, saleId,
                                   QStringLiteral("Não foi possível emitir a NFC-e: %1.")
                                       .arg(reasonOf(answer.error())),
                                   kCheckConnection);
            }
            core::logLine("fiscal", answer->dump());
            // The parsed answer sets the sale's fiscal fields, including the access key and
            // authorization XML used just below.
            core::applyNfceAnswer(sale, core::readNfceAnswer(*answer));
            const core::IoService io(paymentSetup(context_).fiscalDir);
            // companyId may be absent from the session; nfceFileName receives it as it is.
            const auto unit = context_.session.readInt(core::session_keys::companyId);
            // A missing access key or XML becomes an empty string. A failed local copy is only
            // logged and the receipt still prints.
            if (auto copy = io.write(core::nfceFileName(unit, saleId, sale.accessKey.value_or("")),
                                     sale.authorizationXml.value_or(""));
                !copy)
                core::logLine("fiscal", "Cópia da NFC-e não gravada: " + copy.error());
            finishIssue(saleId, true);
            printCfeIn(std::move(sale), flow);
        }));
}

// The busy card closes only when no sale is issuing anymore. For example, with sales 7 and 8 both
// issuing, finishing 7 leaves the card open until 8 finishes.
void PaymentController::finishIssue(std::int64_t saleId, bool issued) {
    issuing_.erase(saleId);
    if (issuing_.empty())
        endIssueBusy();
    emit issueFinished(saleId, issued);
}

// leaveOut names one sale id that this pass skips.
void PaymentController::sendPendingCfes(std::optional<std::int64_t> leaveOut) {
    const PaymentSetup setup = paymentSetup(context_);
    core::DiskFiscalFolder folder(setup.fiscalDir);
    // Documents named by sale id only (kept before documents were tied to their sale) go aside,
    // whole, so none is ever taken for another sale of the same number.
    core::DiskFiscalFolder legacy(setup.fiscalDir / core::legacyFolderName);
    // Legacy files are moved first, so the pending list below sees only documents tied to their
    // sale.
    const core::LegacyMove moved = core::moveLegacyFiscalFiles(folder, legacy);
    for (const auto& name : moved.moved)
        core::logLine("fiscal", "Documento antigo movido para " +
                                    std::string(core::legacyFolderName) + ": " + name);
    for (const auto& failure : moved.failed)
        core::logLine("fiscal", "Documento antigo não movido: " + failure);
    const auto pending = core::AuthorizedCfeKeeper(folder).pending();
    // If listing fails, the whole pass stops and nothing is sent.
    if (!pending) {
        core::logLine("fiscal", "CF-e pendentes não listados: " + pending.error());
        return;
    }
    // Unreadable pending files are only logged and never sent.
    for (const auto& unreadable : pending->unreadable)
        core::logLine("fiscal", "CF-e pendente ilegível: " + unreadable);
    const std::optional<std::int64_t> companyId =
        context_.session.readInt(core::session_keys::companyId);
    for (const core::AuthorizedCfe& cfe : pending->cfes) {
        // A CF-e of another unit or another backend waits until the operator works there again.
        const bool busy = pendingInFlight_.contains(cfe.saleId) || isIssuing(cfe.saleId);
        if (!core::sendsPendingCfeNow(
                cfe,
                {.leaveOut = leaveOut, .companyId = companyId, .backend = context_.api.baseUrl()},
                busy))
            continue;
        // Marked before the asynchronous load, so a second pass during the load skips this CF-e.
        pendingInFlight_.insert(cfe.saleId);
        context_.api.sale(cfe.saleId,
                          guarded(this, [this, cfe, companyId](core::ApiResult<core::Sale> answer) {
                              sendPendingCfe(cfe, companyId, std::move(answer));
                          }));
    }
}

// Every exit of this method, and the report's callback, clears pendingInFlight_ for the sale;
// otherwise later passes would skip it forever.
void PaymentController::sendPendingCfe(core::AuthorizedCfe cfe,
                                       std::optional<std::int64_t> companyId,
                                       std::expected<core::Sale, core::ApiError> stored) {
    const std::int64_t saleId = cfe.saleId;
    const auto stop = [this, saleId](const std::string& why) {
        pendingInFlight_.erase(saleId);
        core::logLine("fiscal", "CF-e pendente da venda " + std::to_string(saleId) + ": " + why);
    };
    // The sale could not be loaded. The pending mark stays on disk, so a later pass tries again.
    if (!stored)
        return stop("venda não carregada (" + stored.error().describe() +
                    "); tenta de novo depois");
    core::DiskFiscalFolder folder(paymentSetup(context_).fiscalDir);
    core::AuthorizedCfeKeeper keeper(folder);
    // Sent only for the sale it was issued for: the backend's sale of that number must be it.
    const core::SaleIdentity identity =
        core::identityOf(*stored, companyId, context_.api.baseUrl());
    // A CF-e kept without saleCreatedAt has no stored identity. It is sent only once
    // legacyCfeBelongsTo ties it to this sale, and only after the keeper has recorded the identity
    // for it.
    if (!cfe.saleCreatedAt) {
        if (!core::legacyCfeBelongsTo(cfe, *stored, companyId))
            return stop("guardado sem a identidade da venda e não comprovado como dela; não é "
                        "enviado");
        if (auto identified = keeper.identify(cfe, identity); !identified)
            return stop("identidade não gravada: " + identified.error());
    } else if (!core::sameSale(cfe.identity(), identity)) {
        return stop("a venda deste número no sistema é outra; não é enviado");
    }
    // Only the Send step goes on to a report. AlreadyTaken clears the mark; any other step means
    // the backend holds a different document, which is logged and left alone.
    if (const auto step = core::storedCfeStep(*stored, cfe); step != core::StoredCfeStep::Send) {
        pendingInFlight_.erase(saleId);
        if (step == core::StoredCfeStep::AlreadyTaken) {
            // The backend took it already (its answer was lost): nothing left to send.
            if (auto done = keeper.taken(cfe); !done)
                core::logLine("fiscal", "Marca de CF-e pendente não removida: " + done.error());
            emit cfeSent(saleId, true);
        } else {
            core::logLine("fiscal", "CF-e pendente da venda " + std::to_string(saleId) +
                                        ": o sistema tem outro documento fiscal para ela (" +
                                        stored->accessKey.value_or("") + "); não é enviado");
        }
        return;
    }
    // The reported sale is built only from the kept CF-e, not from the backend's copy.
    core::Sale sale;
    core::fillIssuedSale(sale, cfe);
    context_.api.reportIssuedCfe(
        sale, guarded(this, [this, cfe](core::ApiResult<core::Json> answer) {
            const std::int64_t saleId = cfe.saleId;
            pendingInFlight_.erase(saleId);
            // Not accepted: the mark stays on disk for a later pass, and no message is shown.
            if (!tookTheCfe(answer)) {
                core::logLine("fiscal", "CF-e pendente da venda " + std::to_string(saleId) +
                                            " ainda não aceito: " +
                                            (answer ? answer->dump() : answer.error().describe()));
                return;
            }
            core::DiskFiscalFolder folder(paymentSetup(context_).fiscalDir);
            if (auto done = core::AuthorizedCfeKeeper(folder).taken(cfe); !done)
                core::logLine("fiscal", "Marca de CF-e pendente não removida: " + done.error());
            core::logLine("fiscal",
                          "CF-e pendente da venda " + std::to_string(saleId) + " enviado");
            emit cfeSent(saleId, true);
        }));
}

} // namespace pdv::app
