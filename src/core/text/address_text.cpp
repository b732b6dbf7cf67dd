/*
 * Builds a one-line address by joining pieces in nested steps: street with number, then city with
 * state, then district with that locality, and finally both halves. Each join trims its pieces and
 * drops the empty ones, along with their separators.
 */
#include "core/text/address_text.h"

#include <cstddef>
#include <initializer_list>

namespace pdv::core {

namespace {

// An empty piece, or one of spaces and tabs only, gives an empty view, which joinedPieces then
// skips.
std::string_view trimmedPiece(std::string_view piece) {
    const std::size_t first = piece.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
}

// The non-empty pieces joined by `separator`.
std::string joinedPieces(std::initializer_list<std::string_view> pieces,
                         std::string_view separator) {
    std::string out;
    for (const std::string_view piece : pieces) {
        const std::string_view kept = trimmedPiece(piece);
        if (kept.empty())
            continue;
        if (!out.empty())
            out += separator;
        out += kept;
    }
    return out;
}

} // namespace

std::string addressText(const AddressParts& parts) {
    const std::string place = joinedPieces({parts.street, parts.number}, ", ");
    const std::string locality = joinedPieces({parts.city, parts.state}, " - ");
    // With only city "São Paulo" and state "SP", locality and area are both "São Paulo - SP", and
    // so is the result.
    const std::string area = joinedPieces({parts.district, locality}, ", ");
    return joinedPieces({place, area}, " - ");
}

} // namespace pdv::core
