/*
 * Wraps OpenSSL for the sandbox's secrets: random tokens, SHA-256 and SHA-1 digests, PBKDF2
 * password hashes and a constant-time comparison. Every text result goes through one shared
 * lower-case hex encoder. Any OpenSSL failure becomes a std::runtime_error, never an empty or
 * partial string.
 */
#include "sandbox/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace pdv::sandbox {

namespace {

constexpr int kPasswordIterations = 20000;

// Each byte becomes two characters, high nibble first, so 0x3A gives "3a" and the output is
// exactly twice the input size.
std::string toHex(const unsigned char* bytes, std::size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return out;
}

} // namespace

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // RAND_bytes signals success only with 1; on any other result no token is built from the
    // unfilled buffer.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no randomness available");
    return toHex(buffer.data(), buffer.size());
}

std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("digest failed");
    return toHex(digest, size);
}

std::string sha1Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("digest failed");
    return toHex(digest, size);
}

std::string hashPassword(std::string_view password, std::string_view salt) {
    unsigned char derived[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), kPasswordIterations, EVP_sha256(),
                          sizeof derived, derived) != 1)
        throw std::runtime_error("password hashing failed");
    // The 32-byte derived key gives a 64-character hex hash; the same password and salt always
    // give the same text.
    return toHex(derived, sizeof derived);
}

bool sameText(std::string_view a, std::string_view b) {
    // Lengths are compared first because CRYPTO_memcmp reads a.size() bytes of both; only the
    // content comparison runs in constant time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace pdv::sandbox
