#pragma once

#include <string>
#include <string_view>

namespace kavrin::satemu {

// The emulated device's assinaturaQRCODE: 256 bytes drawn from SHA-256 over the given content (as
// a 2048-bit signature would be), in Base64: always 344 characters. It proves nothing: the
// emulator has no fiscal key.
std::string qrCodeSignature(std::string_view content);

} // namespace kavrin::satemu
