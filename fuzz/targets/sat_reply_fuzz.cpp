// The device reply parser: a reply it takes names exactly the parts it was given, in order, and
// a success always has its twelve fields.
#include "core/sat/sat_reply.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kavrin::fuzz::textOf(data, size);
    const auto reply = pdv::core::readSatReply(text);
    if (!reply) {
        KAVRIN_FUZZ_CHECK(!reply.error().empty());
        return 0;
    }
    std::string joined;
    std::size_t position = 0;
    for (const auto& [name, value] : reply->items()) {
        KAVRIN_FUZZ_CHECK(name == pdv::core::satReplyFields[position]);
        joined += (position++ == 0 ? "" : "|") + value.get<std::string>();
    }
    KAVRIN_FUZZ_CHECK(joined == text);
    const auto code = pdv::core::replyField(*reply, "EEEEE").value_or("");
    if (code == "06000" || code == "07000") {
        KAVRIN_FUZZ_CHECK(reply->size() == pdv::core::satReplyFields.size());
    } else {
        KAVRIN_FUZZ_CHECK(reply->size() <= 6);
    }
    return 0;
}
