#include "qr_signature.h"

#include "core/fiscal/base64.h"

#include <openssl/sha.h>

namespace kavrin::satemu {

std::string qrCodeSignature(std::string_view content) {
    std::string bytes;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    std::string block(content);
    for (int round = 0; round < 8; ++round) {
        block += static_cast<char>('0' + round);
        SHA256(reinterpret_cast<const unsigned char*>(block.data()), block.size(), digest);
        bytes.append(reinterpret_cast<const char*>(digest), sizeof digest);
    }
    return pdv::core::base64Encode(bytes);
}

} // namespace kavrin::satemu
