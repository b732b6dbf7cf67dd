// SHA-256 through Windows CNG: the system's own implementation, so that the emulator DLL needs no
// cryptography library beside it.
#include "sha256.h"

#include <stdexcept>
#include <string>

// bcrypt.h uses the types windows.h declares.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace kavrin::satemu {
namespace {

void checkStatus(NTSTATUS status, const char* call) {
    if (!BCRYPT_SUCCESS(status)) {
        throw std::runtime_error(std::string(call) + " (SHA-256) falhou, status " +
                                 std::to_string(static_cast<long>(status)));
    }
}

// The algorithm provider, opened once for the life of the DLL (a provider handle may be shared by
// threads; each hash gets its own object).
BCRYPT_ALG_HANDLE sha256Provider() {
    static const BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE handle = nullptr;
        checkStatus(BCryptOpenAlgorithmProvider(&handle, BCRYPT_SHA256_ALGORITHM, nullptr, 0),
                    "BCryptOpenAlgorithmProvider");
        return handle;
    }();
    return provider;
}

} // namespace

std::array<unsigned char, 32> sha256(std::string_view bytes) {
    std::array<unsigned char, 32> digest{};
    BCRYPT_HASH_HANDLE hash = nullptr;
    checkStatus(BCryptCreateHash(sha256Provider(), &hash, nullptr, 0, nullptr, 0, 0),
                "BCryptCreateHash");
    // BCryptHashData does not write to its input; the cast only meets its non-const parameter.
    auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    NTSTATUS status = BCryptHashData(hash, input, static_cast<ULONG>(bytes.size()), 0);
    if (BCRYPT_SUCCESS(status)) {
        status = BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
    }
    BCryptDestroyHash(hash);
    checkStatus(status, "BCryptHashData/BCryptFinishHash");
    return digest;
}

} // namespace kavrin::satemu
