/*
 * Keeps the register's sale journal: the cart in progress, the attempt key of its post, the posts
 * whose outcome is unknown and the ids of recently confirmed sales. It is written as JSON text and
 * read back strictly. noteCart follows the cart as it changes. A post's key comes from
 * attemptKeyForPost and is recorded by notePostSent, and notePostStored or notePostNotStored
 * settles it. startOffer tells what a start should offer. Reading throws JournalError on the first
 * bad field, and journalFromText turns that into a reason.
 */
#include "core/sale/sale_journal.h"

#include "core/api/answer_reading.h"
#include "core/sale/sale_attempt.h"

#include <algorithm>
#include <stdexcept>

namespace pdv::core {

namespace {

// Written into every journal; readJournal rejects any other value.
constexpr int kJournalFormat = 1;

bool hasUnsettledPostOf(const SaleJournal& journal, const std::string& key) {
    return std::ranges::any_of(journal.inFlight,
                               [&key](const AttemptInFlight& post) { return post.key == key; });
}

// A journal that does not read: the reason.
struct JournalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every key must be present; a present null is left to the caller.
const Json& member(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) {
        throw JournalError(std::string("missing ") + key);
    }
    return map.at(key);
}

std::int64_t integerAt(const Json& map, const char* key) {
    const Json& value = member(map, key);
    if (!value.is_number_integer()) {
        throw JournalError(std::string(key) + ": expected an integer");
    }
    return value.get<std::int64_t>();
}

// The key must still exist; only its value may be null.
std::optional<std::int64_t> optionalIntegerAt(const Json& map, const char* key) {
    const Json& value = member(map, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    return integerAt(map, key);
}

std::string textAt(const Json& map, const char* key) {
    const Json& value = member(map, key);
    if (!value.is_string()) {
        throw JournalError(std::string(key) + ": expected a text");
    }
    return value.get<std::string>();
}

double numberAt(const Json& map, const char* key) {
    const Json& value = member(map, key);
    if (!value.is_number()) {
        throw JournalError(std::string(key) + ": expected a number");
    }
    return value.get<double>();
}

const Json& listAt(const Json& map, const char* key) {
    const Json& value = member(map, key);
    if (!value.is_array()) {
        throw JournalError(std::string(key) + ": expected a list");
    }
    return value;
}

Json optionalInteger(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}

SaleJournal readJournal(const Json& json) {
    // The format is checked before anything else is read, so a journal of another format fails
    // with that reason alone.
    if (integerAt(json, "format") != kJournalFormat) {
        throw JournalError("format: not one this program writes");
    }
    SaleJournal journal;
    journal.operatorId = integerAt(json, "operator_id");
    journal.companyId = integerAt(json, "company_id");
    const Json& cart = member(json, "cart");
    for (const Json& map : listAt(cart, "rows")) {
        auto row = cartRowFromMap(map);
        if (!row) {
            throw JournalError("cart row: " + row.error());
        }
        journal.cart.rows.push_back(std::move(*row));
    }
    const Json& professional = member(cart, "professional");
    journal.cart.professionalId = optionalIntegerAt(professional, "id");
    journal.cart.professionalName = textAt(professional, "name");
    journal.cart.professionalPhoto = textAt(professional, "photo");
    const Json& customer = member(cart, "customer");
    journal.cart.customerId = optionalIntegerAt(customer, "id");
    journal.cart.customerName = textAt(customer, "name");
    journal.attemptKey = textAt(json, "attempt_key");
    // An empty key stands for no attempt yet and is accepted. Any other key must pass
    // isSaleAttemptKey, as every in-flight key must.
    if (!journal.attemptKey.empty() && !isSaleAttemptKey(journal.attemptKey)) {
        throw JournalError("attempt_key: not a sale attempt key");
    }
    for (const Json& post : listAt(json, "in_flight")) {
        AttemptInFlight attempt{.key = textAt(post, "key"),
                                .startedAt = integerAt(post, "started_at"),
                                .total = numberAt(post, "total"),
                                .cashierId = integerAt(post, "cashier_id")};
        if (!isSaleAttemptKey(attempt.key)) {
            throw JournalError("in_flight key: not a sale attempt key");
        }
        journal.inFlight.push_back(std::move(attempt));
    }
    for (const Json& id : listAt(json, "confirmed_sales")) {
        if (!id.is_number_integer()) {
            throw JournalError("confirmed_sales: expected integers");
        }
        journal.confirmedSales.push_back(id.get<std::int64_t>());
    }
    return journal;
}

} // namespace

void noteCart(SaleJournal& journal, CartInProgress cart) {
    journal.cart = std::move(cart);
    // The key survives an emptied cart while an in-flight post still carries it. A later
    // notePostStored of that post then still recognises it as the current attempt.
    if (journal.cart.rows.empty() && !hasUnsettledPostOf(journal, journal.attemptKey)) {
        journal.attemptKey.clear();
    }
}

const std::string& attemptKeyForPost(SaleJournal& journal, RandomSource& random) {
    // An existing key is reused, so every post of one cart carries the same key; a new one is
    // drawn only when none is held.
    if (journal.attemptKey.empty()) {
        journal.attemptKey = newSaleAttemptKey(random);
    }
    return journal.attemptKey;
}

void notePostSent(SaleJournal& journal, AttemptInFlight attempt) {
    // Any earlier entry with the same key is dropped first, so each key appears once, at the end.
    std::erase_if(journal.inFlight,
                  [&attempt](const AttemptInFlight& post) { return post.key == attempt.key; });
    journal.inFlight.push_back(std::move(attempt));
}

void notePostStored(SaleJournal& journal, const std::string& key, std::int64_t saleId) {
    std::erase_if(journal.inFlight,
                  [&key](const AttemptInFlight& post) { return post.key == key; });
    // Only the current attempt's confirmation clears the cart and key. An older key confirms
    // without touching the new cart, and an empty key never matches.
    if (!key.empty() && key == journal.attemptKey) {
        journal.cart.rows.clear();
        journal.attemptKey.clear();
    }
    // Ids are kept once each, in the order first confirmed.
    if (std::ranges::find(journal.confirmedSales, saleId) == journal.confirmedSales.end()) {
        journal.confirmedSales.push_back(saleId);
    }
    // Only the last confirmedSalesKept ids stay, and the oldest are erased from the front. With
    // one id more than that, the first is dropped.
    if (journal.confirmedSales.size() > confirmedSalesKept) {
        journal.confirmedSales.erase(journal.confirmedSales.begin(),
                                     journal.confirmedSales.end() -
                                         std::ptrdiff_t(confirmedSalesKept));
    }
}

void notePostNotStored(SaleJournal& journal, const std::string& key) {
    // The cart and attempt key stay, so a new post of the cart reuses the same key.
    std::erase_if(journal.inFlight,
                  [&key](const AttemptInFlight& post) { return post.key == key; });
}

StartOffer startOffer(const SaleJournal& journal) {
    // Unknown outcomes come first: with posts in flight, the cart is not offered even when it has
    // rows.
    if (!journal.inFlight.empty()) {
        return StartOffer::CheckInFlight;
    }
    if (!journal.cart.rows.empty()) {
        return StartOffer::RecoverCart;
    }
    return StartOffer::Nothing;
}

bool holdsSale(const SaleJournal& journal) {
    // A journal holding only an attempt key, with an empty cart and nothing in flight, still holds
    // a sale.
    return startOffer(journal) != StartOffer::Nothing || !journal.attemptKey.empty();
}

std::string journalText(const SaleJournal& journal) {
    Json rows = Json::array();
    for (const CartRow& row : journal.cart.rows) {
        rows.push_back(cartRowToMap(row));
    }
    Json professional = Json::object();
    professional["id"] = optionalInteger(journal.cart.professionalId);
    professional["name"] = journal.cart.professionalName;
    professional["photo"] = journal.cart.professionalPhoto;
    Json customer = Json::object();
    customer["id"] = optionalInteger(journal.cart.customerId);
    customer["name"] = journal.cart.customerName;
    Json cart = Json::object();
    cart["rows"] = std::move(rows);
    cart["professional"] = std::move(professional);
    cart["customer"] = std::move(customer);
    Json inFlight = Json::array();
    for (const AttemptInFlight& post : journal.inFlight) {
        Json entry = Json::object();
        entry["key"] = post.key;
        entry["started_at"] = post.startedAt;
        entry["total"] = post.total;
        entry["cashier_id"] = post.cashierId;
        inFlight.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["format"] = kJournalFormat;
    json["operator_id"] = journal.operatorId;
    json["company_id"] = journal.companyId;
    json["cart"] = std::move(cart);
    json["attempt_key"] = journal.attemptKey;
    json["in_flight"] = std::move(inFlight);
    json["confirmed_sales"] = journal.confirmedSales;
    // The output is compact. With the replace handler, invalid UTF-8 in a text is replaced rather
    // than throwing.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::expected<SaleJournal, std::string> journalFromText(std::string_view text) {
    auto json = readJsonText(text);
    if (!json) {
        return std::unexpected(json.error());
    }
    // JournalError, or any other std::exception thrown while reading, becomes the returned reason.
    try {
        return readJournal(*json);
    } catch (const std::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

} // namespace pdv::core
