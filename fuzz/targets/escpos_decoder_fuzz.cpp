// The ESC/POS decoder reads any byte sequence into lines, and the preview draws any lines.
#include "core/print/escpos_decoder.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pdv::core::print;
    const auto lines = decodeReceipt({data, size});
    (void)renderPreview(lines);
    (void)renderPreview(decodeReceipt({data, size}, 32), 32);
    return 0;
}
