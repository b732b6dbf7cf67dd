#pragma once

#include "core/json.h"
#include "core/sale/cart_row.h"
#include "core/sale/unconfirmed_sale_check.h"
#include "core/sat/session_number.h"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// The journal of one operator in one unit: the cart being rung up (kept at every change, so a
// killed program, a power cut or a closed window gives the sale back), the key of its sale
// attempt, the posts sent whose outcome is not settled, and the last sales this program confirmed.
// These functions decide what it keeps and what a new start offers; the file is
// SaleJournalFolder's.

// The sale being rung up, as the sale screen holds it.
struct CartInProgress {
    std::vector<CartRow> rows;
    std::optional<std::int64_t> professionalId;
    std::string professionalName;
    std::string professionalPhoto;
    std::optional<std::int64_t> customerId; // none: a counter sale
    std::string customerName;

    bool operator==(const CartInProgress&) const = default;
};

struct SaleJournal {
    std::int64_t operatorId = 0;
    std::int64_t companyId = 0;
    CartInProgress cart;
    // The cart's sale attempt key; empty until the cart is first finished.
    std::string attemptKey;
    std::vector<AttemptInFlight> inFlight;
    // Ids of the last sales confirmed here, newest last (at most confirmedSalesKept).
    std::vector<std::int64_t> confirmedSales;

    bool operator==(const SaleJournal&) const = default;
};

inline constexpr std::size_t confirmedSalesKept = 50;

// The cart changed on the screen. A cart emptied drops its attempt key (a new sale gets a new
// one), unless a post of that key is still unsettled: the key must then stay with what may be a
// stored sale.
void noteCart(SaleJournal& journal, CartInProgress cart);

// The key to post the cart with: the cart's own, or a new one from `random` (kept).
const std::string& attemptKeyForPost(SaleJournal& journal, RandomSource& random);

// A post went out (replacing an unsettled one of the same key).
void notePostSent(SaleJournal& journal, AttemptInFlight attempt);

// The backend stored the post of `key` as sale `saleId` (its answer, or the check found it): the
// attempt is settled and, when it was the cart's, the cart is sold: cart and key are cleared.
void notePostStored(SaleJournal& journal, const std::string& key, std::int64_t saleId);

// Nothing was stored for `key` (not sent, refused, or the check found no sale with it): the
// attempt is settled; the cart and its key stay (a second post of that key is harmless).
void notePostNotStored(SaleJournal& journal, const std::string& key);

// What the sale screen offers when it opens with this journal: first the check of posts whose
// outcome is unknown, then the recovery of a cart left behind ("Recuperar a venda em
// andamento?"), else nothing.
enum class StartOffer { Nothing, CheckInFlight, RecoverCart };
StartOffer startOffer(const SaleJournal& journal);

// Whether the journal holds a sale to offer or settle (else it need not be kept on disk).
bool holdsSale(const SaleJournal& journal);

// The journal as JSON text, and back. Reading takes only what it writes: a text that is not JSON,
// nests deeper than the reader's limit, or holds a value of a wrong type fails with the reason.
std::string journalText(const SaleJournal& journal);
std::expected<SaleJournal, std::string> journalFromText(std::string_view text);

} // namespace pdv::core
