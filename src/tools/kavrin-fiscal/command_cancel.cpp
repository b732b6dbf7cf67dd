/*
 * Runs the cancel command. It loads the company, reduces the given access key to its digits,
 * settles the activation code, opens the SAT bridge for the chosen model and asks it to cancel the
 * last sale. Misuse exits 2 before any device is opened. A bridge that fails to open, or a call
 * that fails, exits 1. Otherwise the exit code comes from matching the reply against the success
 * code.
 */
#include "command.h"
#include "core/sat/sat_service.h"
#include "tool_support.h"

#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

using namespace pdv::core;

int runCancel(const Options& options, std::ostream& out, std::ostream& err) {
    auto company = loadCompany(options);
    if (!company) {
        err << company.error() << "\n";
        return 2;
    }
    const auto given = options.value("access-key");
    if (!given) {
        err << "Falta --access-key <chave>: os 44 dígitos, ou \"CFe\" e os 44 dígitos\n";
        return 2;
    }
    const auto key = accessKeyDigits(*given);
    if (!key) {
        err << "Chave de acesso inválida: " << *given
            << " (use os 44 dígitos, ou \"CFe\" e os 44 dígitos, como send mostra)\n";
        return 2;
    }
    // The bridge cancels with the company's activation code; the other sources may replace it.
    const auto code = activationCode(options, &*company);
    if (!code) {
        err << code.error() << "\n";
        return 2;
    }
    company->satActivationCode = *code;
    // The model option wins over the company's satModel. With neither, SatService::open gets an
    // empty model.
    const std::string model = options.value("model").value_or(company->satModel.value_or(""));
    const std::string stateFile = useEmulatorState(options, model);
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
    const int outcome = deviceOutcome(*reply, "07000", err);
    // The hint is added only when an emulator state file is in use and the refusal's EEEEE field
    // is 07002.
    if (outcome != 0 && !stateFile.empty() && replyField(*reply, "EEEEE") == "07002") {
        err << "O emulador só cancela a última venda que ele guardou em " << stateFile
            << "; a venda precisa ter sido emitida com o mesmo arquivo de estado "
               "(KAVRIN_SATEMU_STATE_FILE ou --emulator-state).\n";
    }
    return outcome;
}

} // namespace

Command cancelCommand() {
    return {
        "cancel",
        "  cancel --company empresa.json --access-key CHAVE [--model EMULADOR]\n"
        "      cancela a última venda no SAT (CancelarUltimaVenda); a chave são os 44 dígitos,\n"
        "      com ou sem o \"CFe\" que send mostra; sai com 1 quando o SAT recusa",
        runCancel};
}

} // namespace kavrin::fiscal_tool
