/*
 * Runs the cupom command. It builds the Cupom sale document from the sale and company files and
 * prints it as XML or, with --json, as the Parker map parsed back from that XML.
 */
#include "command.h"
#include "core/fiscal/cupom_document_writer.h"
#include "core/fiscal/parker.h"
#include "tool_support.h"

#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

int runCupom(const Options& options, std::ostream& out, std::ostream& err) {
    const auto sale = loadSale(options);
    const auto company = loadCompany(options);
    if (!sale || !company) {
        err << (sale ? company.error() : sale.error()) << "\n";
        return 2;
    }
    const std::string xml =
        pdv::core::CupomDocumentWriter::saleXml(*sale, *company, satEnvironment(options));
    if (options.flag("json")) {
        // If the XML cannot be mapped, value() throws; main catches the exception and exits 1.
        out << pdv::core::parkerFromXml(xml).value().dump(2) << "\n";
    } else {
        out << xml << "\n";
    }
    return 0;
}

} // namespace

Command cupomCommand() {
    return {"cupom",
            "  cupom --sale venda.json --company empresa.json [--json]\n"
            "      escreve o documento \"Cupom\" do recibo sem valor fiscal (--json: o "
            "mapa lido pelo recibo)",
            runCupom};
}

} // namespace kavrin::fiscal_tool
