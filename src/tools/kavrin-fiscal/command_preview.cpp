/*
 * Runs the preview command. It reads ESC/POS bytes from a file or standard input, decodes them and
 * prints the text rendering of the receipt. It exits 2 without exactly one path and 1 when reading
 * fails.
 */
#include "command.h"
#include "core/print/escpos_decoder.h"
#include "tool_support.h"

#include <ostream>

namespace kavrin::fiscal_tool {

namespace {

int runPreview(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1) {
        err << "Informe o arquivo de bytes ESC/POS (ou - para a entrada padrão)\n";
        return 2;
    }
    const auto bytes = readInput(options.positional.front());
    if (!bytes) {
        err << bytes.error() << "\n";
        return 1;
    }
    // The bytes arrive as a string; the span views them as unsigned bytes for the decoder.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    out << pdv::core::print::renderPreview(
        pdv::core::print::decodeReceipt(std::span(data, bytes->size())));
    return 0;
}

} // namespace

Command previewCommand() {
    return {"preview",
            "  preview <recibo.prn|->\n"
            "      mostra em texto o que um arquivo de bytes ESC/POS imprime",
            runPreview};
}

} // namespace kavrin::fiscal_tool
