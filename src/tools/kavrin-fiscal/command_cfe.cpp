/*
 * Runs the cfe command. It loads the sale and the company and prints the CF-e sale document the
 * writer builds for the chosen SAT environment.
 */
#include "command.h"
#include "core/fiscal/cfe_document_writer.h"
#include "tool_support.h"

#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

int runCfe(const Options& options, std::ostream& out, std::ostream& err) {
    const auto sale = loadSale(options);
    const auto company = loadCompany(options);
    if (!sale || !company) {
        // When both files fail to load, only the sale's error is shown.
        err << (sale ? company.error() : sale.error()) << "\n";
        return 2;
    }
    out << pdv::core::CfeDocumentWriter::saleXml(*sale, *company, satEnvironment(options)) << "\n";
    return 0;
}

} // namespace

Command cfeCommand() {
    return {"cfe",
            "  cfe --sale venda.json --company empresa.json\n"
            "      escreve o documento de venda do CF-e (dados de entrada 0.07)",
            runCfe};
}

} // namespace kavrin::fiscal_tool
