// The Parker conversion and what reads its map: the Cupom receipt, and getInfo of the same text
// as the device would hand it over (Base64). Each fails with a message or gives a value; the map
// never nests deeper than the XML limit.
#include "core/fiscal/base64.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/fiscal/xml_reading.h"
#include "core/print/cupom_printer.h"
#include "fuzz_support.h"

namespace {

std::size_t depthOf(const pdv::core::Json& value) {
    // Within the XML limit the map is shallow enough to walk recursively.
    std::size_t deepest = 0;
    if (value.is_structured()) {
        for (const auto& child : value) {
            deepest = std::max(deepest, depthOf(child));
        }
        return deepest + 1;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kavrin::fuzz::textOf(data, size);
    const auto map = pdv::core::parkerFromXml(text);
    if (map) {
        // Each XML level adds a map, and a repeated element a list.
        KAVRIN_FUZZ_CHECK(depthOf(*map) <= 2 * pdv::core::maximumXmlDepth + 1);
        (void)map->dump();
        (void)pdv::core::print::CupomPrinter().bufferDanfe(*map, {});
    } else {
        KAVRIN_FUZZ_CHECK(!map.error().empty());
    }
    (void)pdv::core::CfeDocumentWriter::getInfo(pdv::core::base64Encode(text), {});
    return 0;
}
