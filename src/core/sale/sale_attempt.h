#pragma once

#include "core/sat/session_number.h"

#include <string>
#include <string_view>

namespace pdv::core {

// One identity per sale attempt. A cart gets a key when the operator first finishes it; the key
// stays with the cart (and in its journal) until the sale is confirmed or the cart is emptied,
// and goes with every post of that cart as its "Idempotency-Key". The backend stores the key with
// the sale and answers a repeated key with the sale it already stored, so the HTTP layer sending a
// request again, a double press or a second try after a lost answer never doubles a sale, and a
// post whose answer was lost can be asked about by its key.

// A new key: a version-4 UUID in its lower-case text form (8-4-4-4-12 hexadecimal digits), its
// 122 random bits drawn from `random`.
std::string newSaleAttemptKey(RandomSource& random);

// Whether a text can be a sale attempt key: 1 to 64 characters, each an ASCII letter, a digit,
// "-" or "_" (so it travels as a header value and a path segment unchanged).
bool isSaleAttemptKey(std::string_view text);

} // namespace pdv::core
