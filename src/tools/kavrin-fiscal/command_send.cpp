/*
 * Runs the send command. The sale document comes either from a file (--document) or from the CF-e
 * written from --sale and --company. It then settles the model and activation code, opens the SAT
 * bridge and sends the document through sendSaleData. The company is optional: without it, the
 * bridge gets a default Company and the model is empty unless --model gives one. Misuse exits 2,
 * bridge and call failures exit 1, and otherwise the reply is matched against the success code.
 */
#include "command.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/sat/sat_reply.h"
#include "core/sat/sat_service.h"
#include "tool_support.h"

#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

using namespace pdv::core;

int runSend(const Options& options, std::ostream& out, std::ostream& err) {
    std::optional<Company> company;
    // A company is loaded only when --company is given; its load errors exit 2.
    if (options.flag("company")) {
        auto loaded = loadCompany(options);
        if (!loaded) {
            err << loaded.error() << "\n";
            return 2;
        }
        company = *loaded;
    }
    std::string document;
    if (const auto path = options.value("document")) {
        auto text = readInput(*path);
        if (!text) {
            err << text.error() << "\n";
            return 1;
        }
        document = *text;
        // Trailing newlines and carriage returns are trimmed so the sent document ends at its last
        // real character. Other trailing whitespace is kept.
        while (!document.empty() && (document.back() == '\n' || document.back() == '\r')) {
            document.pop_back();
        }
    } else if (options.flag("sale") && company) {
        auto sale = loadSale(options);
        if (!sale) {
            err << sale.error() << "\n";
            return 2;
        }
        document = CfeDocumentWriter::saleXml(*sale, *company, satEnvironment(options));
    } else {
        err << "Informe --document <arquivo.xml>, ou --sale e --company\n";
        return 2;
    }
    const std::string model =
        options.value("model").value_or(company ? company->satModel.value_or("") : "");
    const auto code = activationCode(options, company ? &*company : nullptr);
    if (!code) {
        err << code.error() << "\n";
        return 2;
    }
    // The returned state file path is ignored here; cancel keeps it only for its refusal hint.
    useEmulatorState(options, model);
    StandardRandomSource random;
    auto bridge = SatService::open(model, company.value_or(Company{}), satEnvironment(options),
                                   random, libraryLocation(options));
    if (!bridge) {
        err << bridge.error() << "\n";
        return 1;
    }
    const auto reply = bridge->sendSaleData(*code, document);
    if (!reply) {
        err << reply.error() << "\n";
        return 1;
    }
    printReply(out, *reply);
    return deviceOutcome(*reply, "06000", err);
}

} // namespace

Command sendCommand() {
    return {"send",
            "  send --model EMULADOR (--document venda.xml | --sale venda.json) [--company "
            "empresa.json]\n"
            "      envia a venda ao SAT (EnviarDadosVenda) e mostra o mapa da resposta; sai com 1\n"
            "      quando o SAT recusa",
            runSend};
}

} // namespace kavrin::fiscal_tool
