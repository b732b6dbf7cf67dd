/*
 * Runs the decode command. It reads a file or standard input, accepts either the bare Base64 CF-e
 * or the JSON reply map that send prints, and hands the Base64 to CfeDocumentWriter::getInfo. The
 * result is printed as the XML, as an invoice number and series summary (--info), or as its Parker
 * map (--json). When both flags are given, --json wins. A wrong count of positional arguments
 * exits 2; read, parse and refusal failures exit 1.
 */
#include "command.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/sat/sat_reply.h"
#include "tool_support.h"

#include <expected>
#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

using namespace pdv::core;

// The CF-e in Base64: the text itself, or the "arquivoCFeBase64" of the reply map that send
// prints (JSON).
std::expected<std::string, std::string> cfeArchive(const std::string& text) {
    // Text counts as JSON only when its first non-blank character is '{'. Anything else, including
    // empty input, is returned unchanged as the Base64.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '{') {
        return text;
    }
    // Parsing runs without exceptions, so a malformed document comes back as discarded rather than
    // throwing.
    const Json reply = Json::parse(text, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        return std::unexpected(std::string("A entrada começa como JSON mas não pôde ser lida"));
    }
    const auto archive = replyField(reply, "arquivoCFeBase64");
    if (!archive || archive->empty()) {
        // The reply's EEEEE code, or "?" when it is absent, is put in the message so the refusal
        // can be seen.
        const std::string code = replyField(reply, "EEEEE").value_or("?");
        return std::unexpected("A resposta do SAT (" + code +
                               ") não traz um CF-e em arquivoCFeBase64: a venda foi recusada?");
    }
    return *archive;
}

int runDecode(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1) {
        err << "Informe o arquivo com o CF-e em Base64 (ou - para a entrada padrão)\n";
        return 2;
    }
    auto text = readInput(options.positional.front());
    if (!text) {
        err << text.error() << "\n";
        return 1;
    }
    auto archive = cfeArchive(*text);
    if (!archive) {
        err << archive.error() << "\n";
        return 1;
    }
    const auto info = CfeDocumentWriter::getInfo(*archive, DateTime{});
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
        // A missing number or series becomes JSON null, so both keys are always present.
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
            "      lê o CF-e devolvido pelo SAT (o Base64, ou a resposta JSON que send mostra): o\n"
            "      XML, o número e o caixa (--info) ou o mapa (--json)",
            runDecode};
}

} // namespace kavrin::fiscal_tool
