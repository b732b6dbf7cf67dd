// The emulated device's document check. Whatever the sale document, the reply has the shape the
// bridge reads; an issued CF-e holds non-negative amounts, payments that cover its total, the
// change between them, and takes the next number. The same text is then tried as a cancel
// document of the sale just issued.
#include "core/fiscal/base64.h"
#include "core/fiscal/parker.h"
#include "core/sat/sat_reply.h"
#include "document_checks.h"
#include "fuzz_support.h"
#include "sale_cancellation.h"
#include "sale_emission.h"

namespace {

using pdv::core::Json;

std::int64_t cents(const Json& value) {
    KAVRIN_FUZZ_CHECK(value.is_string());
    const auto amount = kavrin::satemu::readFixed(value.get<std::string>(), 16, 2);
    KAVRIN_FUZZ_CHECK(amount.has_value());
    return *amount;
}

std::vector<const Json*> elements(const Json& value) {
    std::vector<const Json*> out;
    if (value.is_array()) {
        for (const Json& element : value) {
            out.push_back(&element);
        }
    } else if (value.is_object()) {
        out.push_back(&value);
    }
    return out;
}

void checkIssued(const Json& reply) {
    const auto xml = pdv::core::base64Decode(reply["arquivoCFeBase64"].get<std::string>());
    KAVRIN_FUZZ_CHECK(xml.has_value());
    const auto cfe = pdv::core::parkerFromXml(*xml);
    KAVRIN_FUZZ_CHECK(cfe.has_value());
    const Json& inf = (*cfe)["CFe"]["infCFe"];
    const std::int64_t total = cents(inf["total"]["vCFe"]);
    KAVRIN_FUZZ_CHECK(total >= 0);
    KAVRIN_FUZZ_CHECK(reply["valorTotalCFe"] == inf["total"]["vCFe"]);
    std::int64_t items = 0;
    for (const Json* det : elements(inf["det"])) {
        const std::int64_t item = cents((*det)["prod"]["vItem"]);
        KAVRIN_FUZZ_CHECK(item >= 0);
        items += item;
    }
    // A discount or surcharge on the subtotal (total/DescAcrEntr) moves the total off the sum
    // of the lines by its amount.
    const Json& subtotal = inf["total"]["DescAcrEntr"];
    const std::int64_t discount =
        subtotal.contains("vDescSubtot") ? cents(subtotal["vDescSubtot"]) : 0;
    const std::int64_t surcharge =
        subtotal.contains("vAcresSubtot") ? cents(subtotal["vAcresSubtot"]) : 0;
    KAVRIN_FUZZ_CHECK(items - discount + surcharge == total);
    std::int64_t paid = 0;
    for (const Json* mp : elements(inf["pgto"]["MP"])) {
        paid += cents((*mp)["vMP"]);
    }
    KAVRIN_FUZZ_CHECK(paid >= total);
    KAVRIN_FUZZ_CHECK(cents(inf["pgto"]["vTroco"]) == paid - total);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kavrin::satemu;
    const std::string_view text = kavrin::fuzz::textOf(data, size);
    const EmulatorSettings settings;
    EmulatorState state;
    DeviceCall call{12345, settings.activationCode, EmulatorClock{}, 123};
    call.now.epochSeconds = 1'800'000'000;

    const auto sale = pdv::core::readSatReply(emitSale(settings, state, call, text));
    KAVRIN_FUZZ_CHECK(sale.has_value());
    if ((*sale)["EEEEE"] == "06000") {
        checkIssued(*sale);
        KAVRIN_FUZZ_CHECK(state.lastCfeNumber == 1 && state.lastSale.has_value());
        const std::string key = (*sale)["chaveConsulta"];
        const auto cancel =
            pdv::core::readSatReply(cancelLastSale(settings, state, call, key, text));
        KAVRIN_FUZZ_CHECK(cancel.has_value());
    } else {
        KAVRIN_FUZZ_CHECK(state.lastCfeNumber == 0 && !state.lastSale);
    }
    return 0;
}
