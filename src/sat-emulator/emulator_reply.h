#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kavrin::satemu {

// A refusal: numeroSessao|EEEEE|CCCC|mensagem|cod|mensagemSEFAZ (six fields).
std::string refusalReply(int sessionNumber, std::string_view code, std::string_view alert,
                         std::string_view message);

// A success reply: the fields joined by "|". Nothing when a field holds a "|" (or a NUL, which
// ends the text the caller reads): it would move every later field, and the caller would read the
// signature or the CF-e from the wrong place.
std::optional<std::string> successReply(std::initializer_list<std::string_view> fields);

// The codes of the SAT standard the emulator answers with.
namespace codes {
inline constexpr std::string_view saleIssued = "06000";
inline constexpr std::string_view saleBadActivationCode = "06001";
inline constexpr std::string_view saleAcLinkMismatch = "06004";
inline constexpr std::string_view saleTooLarge = "06005";
inline constexpr std::string_view saleInvalidContent = "06010";
inline constexpr std::string_view saleBusy = "06098";
inline constexpr std::string_view saleUnknownError = "06099";
inline constexpr std::string_view cancelDone = "07000";
inline constexpr std::string_view cancelBadActivationCode = "07001";
inline constexpr std::string_view cancelInvalidCoupon = "07002";
inline constexpr std::string_view cancelInvalidContent = "07007";
inline constexpr std::string_view cancelBusy = "07098";
inline constexpr std::string_view cancelUnknownError = "07099";
// CCCC: no alert, and a rejection the emulator does not catalogue further.
inline constexpr std::string_view noAlert = "0000";
inline constexpr std::string_view rejection = "1999";
} // namespace codes

} // namespace kavrin::satemu
