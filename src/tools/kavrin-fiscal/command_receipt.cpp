/*
 * Runs the receipt command. It lays out ESC/POS bytes on 80 mm paper, stamped with the local time:
 * a fiscal receipt from an authorised XML (--xml), or a non-fiscal one from a Cupom document
 * (--cupom). The result then goes to a spooler (--print), to a file (--out) or to a text preview,
 * in that order of precedence. Receipt carries the bytes together with the parsed source document,
 * so printing can hand the controller that document. The spooler kind and folder come from an
 * option, then an environment variable, then a default.
 */
#include "command.h"
#include "core/fiscal/parker.h"
#include "core/print/cupom_printer.h"
#include "core/print/escpos_decoder.h"
#include "core/print/fiscal_document_reader.h"
#include "core/print/fiscal_receipt_printer.h"
#include "core/print/printer_controller.h"
#include "core/print/raw_printer.h"
#include "core/print/spooler.h"
#include "tool_support.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

using namespace pdv::core;
using namespace pdv::core::print;

// Gives local wall-clock time in the DateTime layout. tm_year counts from 1900 and tm_mon from 0,
// hence the offsets. localtime_s and localtime_r take their two arguments in opposite order.
DateTime localNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec};
}

// The option is checked first, then the environment variable, then the fallback. An option or
// variable that is set but empty still wins.
std::string settingOr(const Options& options, const char* option, const char* variable,
                      std::string_view fallback) {
    if (const auto value = options.value(option)) {
        return *value;
    }
    if (const char* value = std::getenv(variable)) {
        return value;
    }
    return std::string(fallback);
}

// The Cupom document as the receipt reads it: its Parker map, from the XML text or from the map
// already written as JSON.
std::expected<Json, std::string> cupomMap(const std::string& text) {
    // A leading '{' after blanks selects JSON. Any other text, empty text included, goes through
    // the XML-to-Parker path.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text[first] == '{') {
        // Any JSON value that parses is accepted here, not only objects.
        Json map = Json::parse(text, nullptr, false);
        if (map.is_discarded()) {
            return std::unexpected(std::string("O mapa JSON do Cupom não pôde ser lido"));
        }
        return map;
    }
    return parkerFromXml(text);
}

// On success exactly one of cupom and fiscal is set, matching whether --cupom or --xml was given.
// print picks its controller call by which one is set.
struct Receipt {
    Bytes bytes;
    std::optional<Json> cupom;
    std::optional<FiscalDocument> fiscal;
};

std::expected<Receipt, std::string> layOut(const Options& options) {
    const auto xmlPath = options.value("xml");
    const auto cupomPath = options.value("cupom");
    // Giving both options, or neither, is refused: exactly one source is needed.
    if (xmlPath.has_value() == cupomPath.has_value()) {
        return std::unexpected(
            std::string("Informe --xml <autorizado.xml> ou --cupom <cupom.xml|.json>"));
    }
    const auto text = readInput(xmlPath ? *xmlPath : *cupomPath);
    if (!text) {
        return std::unexpected(text.error());
    }
    Receipt receipt;
    std::expected<Bytes, std::string> bytes;
    if (xmlPath) {
        receipt.fiscal = PrinterController::parseXml(*text);
        if (!receipt.fiscal) {
            return std::unexpected(std::string("Erro ao processar o XML do Cupom Fiscal."));
        }
        // This printer only lays out the bytes. With --print, PrinterController receives the
        // parsed document rather than these bytes.
        bytes = FiscalReceiptPrinter(PaperSize::Mm80).bufferDanfe(*receipt.fiscal, localNow());
    } else {
        auto map = cupomMap(*text);
        if (!map) {
            return std::unexpected(map.error());
        }
        receipt.cupom = std::move(*map);
        bytes = CupomPrinter(PaperSize::Mm80).bufferDanfe(*receipt.cupom, localNow());
    }
    // A layout failure stops every output path, --print included.
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    receipt.bytes = std::move(*bytes);
    return receipt;
}

// What to check when the queue did not take the receipt, by spooler.
std::string printingHint(const std::string& kind, const std::string& folder) {
    // The hint names the fixed queue PRINTER_KAVRIN. For CUPS it reports the CUPS_SERVER variable,
    // or the system default when that variable is unset or empty.
    const std::string queue = "\"PRINTER_KAVRIN\"";
    if (kind == "cups") {
        const char* server = std::getenv("CUPS_SERVER");
        return "A fila " + queue + " do CUPS (servidor: " +
               (server != nullptr && *server != '\0' ? std::string(server)
                                                     : std::string("o padrão do sistema")) +
               ") não aceitou o recibo. Confira:\n"
               "  - se a fila existe: lpstat -p PRINTER_KAVRIN\n"
               "  - se está habilitada e aceitando trabalhos: cupsenable PRINTER_KAVRIN; "
               "cupsaccept PRINTER_KAVRIN\n"
               "  - se o servidor responde: lpstat -r (outro servidor: CUPS_SERVER)\n";
    }
    if (kind == "directory") {
        return "A pasta do spooler de arquivos (" + folder +
               ") não recebeu o recibo: confira se ela pode ser criada e gravada.\n";
    }
    // Any kind other than cups or directory gets the Windows wording.
    return "A impressora " + queue +
           " do Windows não aceitou o recibo: confira se ela está instalada com esse nome, "
           "ligada e sem trabalhos parados na fila.\n";
}

// When makeSpooler refuses the settings, the command exits 2. On success, the controller's message
// goes to out and the exit is 0. On failure, the message and a spooler-specific hint go to err and
// the exit is 1.
int print(const Options& options, const Receipt& receipt, std::ostream& out, std::ostream& err) {
    const std::string kind = settingOr(options, "spooler", "KAVRIN_SPOOLER", defaultSpoolerKind());
    const std::string folder = settingOr(options, "spooler-dir", "KAVRIN_SPOOLER_DIR", "");
    auto spooler = makeSpooler(kind, folder);
    if (!spooler) {
        err << spooler.error() << "\n";
        return 2;
    }
    // localNow is passed as a function rather than a value, so the controller reads the clock
    // itself.
    PrinterController controller(**spooler, localNow);
    const PrintOutcome outcome = receipt.fiscal ? controller.printNFE(*receipt.fiscal)
                                                : controller.printCustomLayout(*receipt.cupom);
    (outcome.printed ? out : err) << outcome.message << "\n";
    if (!outcome.printed) {
        err << printingHint(kind, folder);
    }
    return outcome.printed ? 0 : 1;
}

// Layout errors exit 1. --print wins over --out; with neither, the laid-out bytes are decoded back
// and shown as text.
int runReceipt(const Options& options, std::ostream& out, std::ostream& err) {
    auto receipt = layOut(options);
    if (!receipt) {
        err << receipt.error() << "\n";
        return 1;
    }
    if (options.flag("print")) {
        return print(options, *receipt, out, err);
    }
    if (const auto path = options.value("out")) {
        // The path is read as UTF-8, and the file is opened binary and truncated so the raw bytes
        // replace any old content. A failed open shows up only at the flush check, which also
        // catches write errors.
        std::ofstream file(std::filesystem::u8path(*path), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(receipt->bytes.data()),
                   static_cast<std::streamsize>(receipt->bytes.size()));
        if (!file.flush()) {
            err << "Não foi possível gravar " << *path << "\n";
            return 1;
        }
        return 0;
    }
    out << renderPreview(decodeReceipt(receipt->bytes));
    return 0;
}

} // namespace

Command receiptCommand() {
    return {
        "receipt",
        "  receipt (--xml <autorizado.xml> | --cupom <cupom.xml|cupom.json>)\n"
        "          [--out <recibo.prn> | --print [--spooler windows|cups|directory] "
        "[--spooler-dir <pasta>]]\n"
        "      monta o recibo: o fiscal do XML autorizado (CF-e ou NFC-e), o sem valor fiscal "
        "do\n      documento \"Cupom\" (XML ou o mapa JSON); grava os bytes ESC/POS (--out), "
        "imprime\n      na fila PRINTER_KAVRIN (--print; KAVRIN_SPOOLER, KAVRIN_SPOOLER_DIR) ou "
        "mostra a prévia",
        runReceipt};
}

} // namespace kavrin::fiscal_tool
