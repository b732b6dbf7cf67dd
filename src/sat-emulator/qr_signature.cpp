/*
 * Stretches SHA-256 to 256 bytes: each of eight rounds appends the next digit to a growing block,
 * so the third round hashes the content plus "012".
 */
#include "qr_signature.h"

#include "core/fiscal/base64.h"
#include "sha256.h"

namespace kavrin::satemu {

std::string qrCodeSignature(std::string_view content) {
    std::string bytes;
    std::string block(content);
    for (int round = 0; round < 8; ++round) {
        block += static_cast<char>('0' + round);
        const auto digest = sha256(block);
        bytes.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    }
    return pdv::core::base64Encode(bytes);
}

} // namespace kavrin::satemu
