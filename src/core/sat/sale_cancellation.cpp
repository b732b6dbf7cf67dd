/*
 * Cancels the last sale on the SAT device. cancel reads the company from the session, while
 * cancelFor takes a company the caller supplies. Both reset the sale's cancel fields and go on to
 * cancelOnDevice. That step opens the bridge, calls CancelarUltimaVenda, stores the returned
 * cancel XML on the sale, writes its file copy and passes the sale to the backend callback. The
 * trace text grows with each step reached, so a failure message ends with the steps that ran.
 */
#include "core/sat/sale_cancellation.h"

#include "core/fiscal/cfe_document_writer.h"
#include "core/log.h"
#include "core/models/sale.h"
#include "core/sat/device_messages.h"

namespace pdv::core {

// The lambda holds random by reference, so the RandomSource must outlive every copy of the opener.
// A company with no model is passed on as an empty text.
SatBridgeOpener standardSatBridgeOpener(SatEnvironment environment, RandomSource& random,
                                        SatLibraryLocation location) {
    return [environment = std::move(environment), &random,
            location = std::move(location)](const Company& company) {
        return SatService::open(company.satModel.value_or(""), company, environment, random,
                                location);
    };
}

SaleCancellation::SaleCancellation(const SessionStore& session, SatBridgeOpener openBridge,
                                   const IoService& io, BackendCancel tellBackend, LocalClock now)
    : session_(session), openBridge_(std::move(openBridge)), io_(io),
      tellBackend_(std::move(tellBackend)), now_(std::move(now)) {}

std::expected<void, std::string> SaleCancellation::cancel(Sale& sale,
                                                          const std::string& reason) const {
    // The reason and time are set before anything can fail, so a failed cancellation still leaves
    // them on the sale, with cancelXml empty.
    sale.reasonForCancel = reason;
    sale.canceledAt = now_();
    sale.cancelXml = "";
    std::string trace = "  em Sale.cancel\n  em sessão: empresa";
    // When the company cannot be read from the session, the call stops before any device step.
    const auto company = sessionCompany(session_);
    if (!company) {
        return std::unexpected("Erro no cancelamento da ultima venda\n" + company.error() + "\n" +
                               trace);
    }
    return cancelOnDevice(*company, sale, reason, std::move(trace));
}

std::expected<void, std::string> SaleCancellation::cancelFor(const Company& company, Sale& sale,
                                                             const std::string& reason) const {
    sale.reasonForCancel = reason;
    sale.canceledAt = now_();
    sale.cancelXml = "";
    return cancelOnDevice(company, sale, reason, "  em Sale.cancel");
}

std::expected<void, std::string> SaleCancellation::cancelOnDevice(const Company& company,
                                                                  Sale& sale,
                                                                  const std::string& reason,
                                                                  std::string trace) const {
    // The lambda captures trace by reference, so each failure message ends with every step
    // appended before the failure.
    const auto fail = [&](const std::string& cause) -> std::expected<void, std::string> {
        return std::unexpected("Erro no cancelamento da ultima venda\n" + cause + "\n" + trace);
    };

    trace += "\n  em SatService (modelo " + company.satModel.value_or("") + ")";
    auto bridge = openBridge_(company);
    if (!bridge) {
        return fail(bridge.error());
    }

    trace += "\n  em SatService.CancelarUltimaVenda";
    const auto reply = bridge->CancelarUltimaVenda(sale);
    if (!reply) {
        return fail(reply.error());
    }
    // Without the decoded "xml" field the device gave no cancel CF-e. The cause then adds the
    // EEEEE code and the device message when a message is present, plus the readable advice when
    // there is one.
    const auto xml = replyField(*reply, "xml");
    if (!xml) {
        std::string cause = "A resposta do SAT não trouxe o CF-e de cancelamento";
        if (const auto message = replyField(*reply, "mensagem")) {
            cause += " (" + replyField(*reply, "EEEEE").value_or("") + " " + *message + ")";
            if (const auto advice = readableDeviceMessage(*reply).advice) {
                cause += "\n" + *advice;
            }
        }
        return fail(cause);
    }
    // cancelXml is set only after the device has returned a document, so it stays empty on every
    // failure path above.
    sale.cancelXml = *xml;

    // The copy on disk and the backend are not waited for: their failures are logged only.
    if (sale.id) {
        // The copy is named by sale id, so id 42 writes "cancel_sale_42_cfe.xml"; a failed write
        // is logged and does not undo the cancellation.
        const auto written = io_.write(cancelSaleCfeFileName(*sale.id), *xml);
        if (!written) {
            logLine("fiscal", "Cópia do CF-e de cancelamento não gravada: " + written.error());
        }
    } else {
        logLine("fiscal", "Venda sem id: cópia do CF-e de cancelamento não gravada");
    }
    // An empty callback skips the backend step. Either way the result is success, since the
    // backend's outcome is not looked at.
    if (tellBackend_) {
        tellBackend_(sale, reason);
    }
    return {};
}

} // namespace pdv::core
