#include "command.h"
#include "core/sat/sat_service.h"
#include "tool_support.h"

#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

using namespace pdv::core;

int run(const Options& options, std::ostream& out, std::ostream& err) {
    auto company = loadCompany(options);
    if (!company) {
        err << company.error() << "\n";
        return 2;
    }
    const auto key = options.value("access-key");
    if (!key) {
        err << "Falta --access-key <44 dígitos>\n";
        return 2;
    }
    // The bridge cancels with the company's activation code; the other sources may replace it.
    const auto code = activationCode(options, &*company);
    if (!code) {
        err << code.error() << "\n";
        return 2;
    }
    company->satActivationCode = *code;
    const std::string model = options.value("model").value_or(company->satModel.value_or(""));
    StandardRandomSource random;
    auto bridge = SatService::open(model, *company, satEnvironment(options), random,
                                   libraryLocation(options));
    if (!bridge) {
        err << bridge.error() << "\n";
        return 1;
    }
    const auto reply = bridge->CancelarUltimaVenda(std::string_view(*key));
    if (!reply) {
        err << reply.error() << "\n";
        return 1;
    }
    printReply(out, *reply);
    return 0;
}

} // namespace

Command cancelCommand() {
    return {"cancel",
            "  cancel --company empresa.json --access-key CHAVE [--model EMULADOR]\n"
            "      cancela a última venda no SAT (CancelarUltimaVenda)",
            run};
}

} // namespace kavrin::fiscal_tool
