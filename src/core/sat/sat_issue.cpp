/*
 * Issues a sale's CF-e on the SAT device. issueOnDevice first asks an AuthorizedCfeKeeper over the
 * fiscal folder whether a CF-e is already kept for this sale's identity, and if so returns it
 * without calling the device. Otherwise it opens the device library, times the sendSaleData call,
 * and for an issued CF-e reads the Base64 archive with getInfo and keeps the authorised document
 * through the keeper. Failures at each step become an outcome or an optional field of
 * SatIssueResult rather than an error.
 */
#include "core/sat/sat_issue.h"

#include "core/fiscal/cfe_document_writer.h"
#include "core/log.h"
#include "core/sale/sale_completion.h"
#include "core/sat/io_service.h"

namespace pdv::core {

namespace {

using Outcome = SatIssueResult::Outcome;

// What the folder already keeps of this sale; a folder that cannot be listed is logged and counts
// as keeping nothing, since a CF-e that is not kept must still be issuable.
AuthorizedCfeKeeper::Kept keptBefore(AuthorizedCfeKeeper& keeper, const SatIssueRequest& request,
                                     const SaleIdentity& identity) {
    // Passing the sale lets the keeper match more than the id. Documents of other sales with the
    // same id come back in others and are only logged.
    auto kept = keeper.find(identity, &request.sale);
    if (!kept) {
        logLine("fiscal", "Pasta dos documentos fiscais ilegível: " + kept.error());
        return {};
    }
    for (const std::string& other : kept->others) {
        logLine("fiscal", "Documento guardado de outra venda " + std::to_string(identity.saleId) +
                              " (outra base ou outra época), não usado: " + other);
    }
    return *kept;
}

} // namespace

SatIssueResult issueOnDevice(const SatIssueRequest& request) {
    DiskFiscalFolder folder(request.fiscalDir);
    AuthorizedCfeKeeper keeper(folder);
    // The id from the request replaces whatever saleId identityOf derived, so the lookup and the
    // stored identity both use request.saleId.
    SaleIdentity identity = identityOf(request.sale, request.company.id, request.backend);
    identity.saleId = request.saleId;
    // A kept CF-e, whether pending or taken, ends the issue here, so a sale already authorised is
    // not sent to the device a second time.
    switch (auto kept = keptBefore(keeper, request, identity); kept.state) {
    case AuthorizedCfeKeeper::Kept::State::Pending:
        return {.outcome = Outcome::AlreadyPending, .cfe = std::move(kept.cfe)};
    case AuthorizedCfeKeeper::Kept::State::Taken:
        return {.outcome = Outcome::AlreadyTaken, .cfe = std::move(kept.cfe)};
    case AuthorizedCfeKeeper::Kept::State::None:
        break;
    }

    auto bridge =
        SatService::open(request.company.satModel.value_or(""), request.company,
                         request.environment, *request.random, request.location, request.loader);
    if (!bridge) {
        return {.outcome = Outcome::NotLoaded, .failure = bridge.error()};
    }
    // steady_clock times only the device call and is not affected by changes to the wall clock.
    const auto started = std::chrono::steady_clock::now();
    auto reply =
        bridge->sendSaleData(request.company.satActivationCode.value_or(""), request.document);
    const auto deviceTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    if (!reply) {
        return {.outcome = Outcome::CallFailed, .failure = reply.error(), .deviceTime = deviceTime};
    }
    SatIssueResult result{
        .outcome = Outcome::Answered, .reply = std::move(*reply), .deviceTime = deviceTime};
    // A refusal, or any reply that isn't an issued CF-e, is returned as Answered with no cfe; the
    // caller reads the reply itself.
    if (!isIssuedCfe(result.reply)) {
        return result;
    }

    // This IoService works on the same folder as the keeper and is used only for the unreadable
    // copy.
    const IoService io(request.fiscalDir);
    const std::string archive = replyField(result.reply, "arquivoCFeBase64").value_or("");
    auto info = CfeDocumentWriter::getInfo(archive, request.localNow());
    if (!info) {
        // The device issued a CF-e this program cannot read: keep what it gave for support.
        // Named, as every kept document, by its unit, sale and own access key.
        AuthorizedCfe named{
            .saleId = request.saleId,
            .accessKey = accessKeyFromChave(replyField(result.reply, "chaveConsulta").value_or("")),
            .companyId = request.company.id};
        std::string name = authorizedCfeFileName(named);
        // Swaps the name's last four characters for "_ilegivel.b64", so the raw Base64 sits beside
        // the kept copies and carries the same unit, sale and access key.
        name.replace(name.size() - 4, 4, "_ilegivel.b64");
        if (auto written = io.write(name, archive); !written) {
            logLine("fiscal", "CF-e ilegível não gravado: " + written.error());
        }
        // The outcome stays Answered with no cfe, and unreadable holds the error text from
        // getInfo.
        result.unreadable = info.error();
        return result;
    }
    // The access key comes from the reply's chaveConsulta; the XML, number, serie and emission
    // time come from the decoded archive.
    result.cfe = AuthorizedCfe{
        .saleId = request.saleId,
        .accessKey = accessKeyFromChave(replyField(result.reply, "chaveConsulta").value_or("")),
        .authorizationXml = std::move(info->xml),
        .invoiceNumber = std::move(info->invoiceNumber),
        .invoiceSerie = std::move(info->invoiceSerie),
        .emissionAt = info->emissionAt};
    // The sale's identity is stored with the CF-e, so a later issue of the same sale finds it in
    // keptBefore.
    result.cfe->setIdentity(identity);
    // A keep failure is recorded and logged but does not stop the issue: the CF-e is still
    // returned in cfe.
    if (auto stored = keeper.keep(*result.cfe); !stored) {
        result.keepFailure = stored.error();
        logLine("fiscal", "CF-e autorizado não guardado: " + stored.error());
    }
    return result;
}

} // namespace pdv::core
