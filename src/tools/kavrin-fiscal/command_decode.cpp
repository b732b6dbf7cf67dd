#include "command.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/parker.h"
#include "tool_support.h"

#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

using namespace pdv::core;

int run(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1) {
        err << "Informe o arquivo com o CF-e em Base64 (ou - para a entrada padrão)\n";
        return 2;
    }
    auto text = readInput(options.positional.front());
    if (!text) {
        err << text.error() << "\n";
        return 1;
    }
    const auto info = NfcService::getInfo(*text, DateTime{});
    if (!info) {
        err << info.error() << "\n";
        return 1;
    }
    if (options.flag("json")) {
        out << parkerFromXml(info->xml).value().dump(2) << "\n";
        return 0;
    }
    if (options.flag("info")) {
        Json summary = Json::object();
        summary["invoiceNumber"] = info->invoiceNumber ? Json(*info->invoiceNumber) : Json();
        summary["invoiceSerie"] = info->invoiceSerie ? Json(*info->invoiceSerie) : Json();
        out << summary.dump(2) << "\n";
        return 0;
    }
    out << info->xml << "\n";
    return 0;
}

} // namespace

Command decodeCommand() {
    return {"decode",
            "  decode <arquivo|-> [--info | --json]\n"
            "      lê o CF-e devolvido pelo SAT (Base64): o XML, o número e o caixa "
            "(--info) ou o mapa (--json)",
            run};
}

} // namespace kavrin::fiscal_tool
