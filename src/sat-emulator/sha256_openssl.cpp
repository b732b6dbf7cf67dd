/*
 * Computes SHA-256 with OpenSSL's one-shot SHA256 call, which writes straight into a zeroed
 * 32-byte array.
 */
#include "sha256.h"

#include <openssl/sha.h>

namespace kavrin::satemu {

std::array<unsigned char, 32> sha256(std::string_view bytes) {
    static_assert(SHA256_DIGEST_LENGTH == 32);
    std::array<unsigned char, 32> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

} // namespace kavrin::satemu
