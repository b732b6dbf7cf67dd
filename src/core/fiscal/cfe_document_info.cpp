/*
 * Reads the signed CF-e a SAT device returns. The Base64 text is decoded and converted from the
 * device's bytes to UTF-8, then parkerFromXml parses it into a JSON map. The invoice number and
 * numeroCaixa are read from CFe/infCFe/ide. Each failure comes back as a message.
 */
#include "core/fiscal/base64.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/text/utf8.h"

namespace pdv::core {

namespace {

// A key that is absent or holds a non-string gives nullopt rather than a converted value.
std::optional<std::string> textAt(const Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

} // namespace

std::expected<CfeInfo, std::string> CfeDocumentWriter::getInfo(std::string_view cfeBase64,
                                                               const DateTime& now) {
    auto bytes = base64Decode(cfeBase64);
    if (!bytes) {
        return std::unexpected("CF-e ilegível: " + bytes.error());
    }
    CfeInfo info;
    // The converted text is kept in info before parsing, so the caller gets the whole document.
    info.xml = deviceBytesToUtf8(*bytes);
    auto parker = parkerFromXml(info.xml);
    if (!parker) {
        return std::unexpected("CF-e ilegível: " + parker.error());
    }
    const Json* ide = nullptr;
    // Each level is checked to be an object before find is called on it.
    if (const auto cfe = parker->find("CFe"); cfe != parker->end() && cfe->is_object()) {
        if (const auto inf = cfe->find("infCFe"); inf != cfe->end() && inf->is_object()) {
            if (const auto found = inf->find("ide"); found != inf->end()) {
                ide = &*found;
            }
        }
    }
    if (ide == nullptr) {
        return std::unexpected(std::string("CF-e sem CFe/infCFe/ide"));
    }
    // An ide that exists but is not an object still succeeds, with both fields left empty.
    if (ide->is_object()) {
        info.invoiceNumber = textAt(*ide, "nCFe");
        info.invoiceSerie = textAt(*ide, "numeroCaixa");
    }
    // The emission time is the caller's now, not a value read from the document.
    info.emissionAt = now;
    return info;
}

} // namespace pdv::core
