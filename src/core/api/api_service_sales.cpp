/*
 * Holds the sale calls: creating a sale, checking an earlier attempt by its idempotency key,
 * reading one sale, cancelling, reporting an issued CFe, issuing and emailing an NFCe, and listing
 * sales by day or by register. createSale checks the built body and any key before sending
 * anything. On success, it writes the new sale id into the session under idXML. saleAttempt asks
 * the server about one key and accepts only an answer about that key. sales reads one answer
 * twice: the total in form D and the list in form U. It stores the total in the session only when
 * the list also reads.
 */
#include "core/api/api_service.h"
#include "core/api/url_encoding.h"
#include "core/models/element_reader.h"
#include "core/sale/sale_attempt.h"
#include "core/sale/sale_body.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "core/text/date_text.h"

#include <algorithm>
#include <limits>

namespace pdv::core {

namespace {

// An empty optional becomes JSON null, so the key is still sent.
Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// The integer under a path of keys; a parse failure when it is not one.
std::int64_t requiredInteger(const Json& value, const char* what) {
    // Floats, strings and null are refused, and so are unsigned values above the int64 maximum.
    // For example, 9223372036854775808 is refused rather than turned negative.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))) {
        throw ConversionError(std::string(what) + ": expected an integer");
    }
    return value.get<std::int64_t>();
}

std::int64_t requiredInteger(const JsonElement& value, const char* what) {
    std::int64_t number = 0;
    // simdjson fails this get for a non-integer or for a value out of the int64 range, and either
    // failure throws.
    if (value.get(number) != simdjson::SUCCESS) {
        throw ConversionError(std::string(what) + ": expected an integer");
    }
    return number;
}

bool sameTextInBothForms(const HttpResponse& answer) {
    // True when form D reads the body as UTF-8, or when every byte is below 0x80. For example, a
    // body with the byte 0xE9 under another charset gives false, so form U is parsed on its own.
    return charsetForFormD(answer) == Charset::Utf8 || std::ranges::all_of(answer.body, [](char c) {
               return static_cast<unsigned char>(c) < 0x80;
           });
}

} // namespace

void ApiService::createSale(std::optional<std::int64_t> customerId, double total, double subtotal,
                            double discount, std::int64_t cashierId, std::int64_t salesmanId,
                            const std::vector<CartRow>& saleItems,
                            const std::vector<PaymentEntry>& salePayments,
                            ApiCallback<bool> done) const {
    // This overload passes an empty key, so no Idempotency-Key header is sent.
    createSale({.customer_id = customerId,
                .total = total,
                .subtotal = subtotal,
                .discount = discount,
                .cashier_id = cashierId,
                .salesman_id = salesmanId},
               saleItems, salePayments, std::string(), std::move(done));
}

void ApiService::createSale(const SaleHeader& header, const std::vector<CartRow>& saleItems,
                            const std::vector<PaymentEntry>& salePayments,
                            std::string idempotencyKey, ApiCallback<bool> done) const {
    // If the body cannot be built from the rows and payments, the error goes to done and no
    // request is made.
    auto body = postSalesBody(header, saleItems, salePayments);
    if (!body) {
        refuseLater(ApiError::invalid(body.error()), std::move(done));
        return;
    }
    // An empty key is allowed. A key that is not empty must pass isSaleAttemptKey.
    if (!idempotencyKey.empty() && !isSaleAttemptKey(idempotencyKey)) {
        refuseLater(ApiError::invalid("not a sale attempt key"), std::move(done));
        return;
    }
    Endpoint endpoint{.method = HttpMethod::Post,
                      .target = "/private/v1/pos",
                      .body = std::move(*body),
                      .success = 201};
    if (!idempotencyKey.empty()) {
        // The header is added only when a key was given.
        endpoint.headers.emplace_back("Idempotency-Key", std::move(idempotencyKey));
    }
    SessionStore* session = session_;
    exchange(endpoint, [session, done = std::move(done)](ApiResult<HttpResponse> answer) {
        if (!answer) {
            done(std::unexpected(std::move(answer.error())));
            return;
        }
        auto read = [](const Json& json) {
            // The id must be an integer at content.sale.id. Anything else fails the call with that
            // path named.
            return requiredInteger(
                valueUnder(valueUnder(valueUnder(json, "content"), "sale"), "id"),
                "content.sale.id");
        };
        ApiResult<Json> json = readAnswerBody(*answer, BodyForm::D);
        ApiResult<std::int64_t> id = json ? convertAnswer<std::int64_t>(read, *json, answer->status)
                                          : std::unexpected(json.error());
        if (!id) {
            done(std::unexpected(std::move(id.error())));
            return;
        }
        // The new sale id is written under idXML before done(true), so the session holds it once
        // the caller hears of success.
        session->write(session_keys::idXML, Json(*id));
        done(true);
    });
}

void ApiService::saleAttempt(const std::string& idempotencyKey,
                             ApiCallback<std::optional<Sale>> done) const {
    // The key is checked before any request and then percent-encoded as one path segment.
    if (!isSaleAttemptKey(idempotencyKey)) {
        refuseLater(ApiError::invalid("not a sale attempt key"), std::move(done));
        return;
    }
    fetchRecords(
        {.target = "/private/v1/pos/attempts/" + percentEncodeSegment(idempotencyKey)}, BodyForm::U,
        [idempotencyKey](const JsonElement& body) -> std::optional<Sale> {
            const JsonElement content = elementUnder(body, "content");
            std::string_view key;
            // An answer about another key (or none) says nothing about this attempt.
            if (elementUnder(content, "idempotency_key").get(key) != simdjson::SUCCESS ||
                key != idempotencyKey) {
                throw ConversionError("content.idempotency_key: expected the key asked for");
            }
            const JsonElement sale = elementUnder(content, "sale");
            // A null "sale" for the matching key gives nullopt, meaning no sale was recorded for
            // that attempt.
            if (sale.is_null()) {
                return std::nullopt;
            }
            return recordFromElement<Sale>(sale);
        },
        std::move(done));
}

void ApiService::sale(std::int64_t id, ApiCallback<Sale> done) const {
    fetchRecords(
        {.target = "/private/v1/sales/" + std::to_string(id)}, BodyForm::U,
        [](const JsonElement& body) {
            return recordFromElement<Sale>(elementUnder(body, "content"));
        },
        std::move(done));
}

void ApiService::saleDetails(std::int64_t id, ApiCallback<Sale> done) const {
    fetchRecords(
        {.target = "/private/v1/sales/" + std::to_string(id),
         .failure = FailureForm::SaleShowException},
        BodyForm::U,
        [](const JsonElement& body) {
            return recordFromElement<Sale>(elementUnder(body, "content"));
        },
        std::move(done));
}

void ApiService::cancelSale(const Sale& sale, std::string reason, ApiCallback<bool> done) const {
    // A sale without an id is refused before any request.
    if (!sale.id) {
        refuseLater(ApiError::invalid("the sale has no id"), std::move(done));
        return;
    }
    // send is used so that the statuses are checked here. Only 200 counts as success, and any
    // other status becomes a refused error that carries the status.
    send({.method = HttpMethod::Delete,
          .target = withQuery("/private/v1/pos/" + std::to_string(*sale.id),
                              {{"reason_for_cancel", std::move(reason)}})},
         [done = std::move(done)](ApiResult<HttpResponse> answer) {
             if (!answer) {
                 done(std::unexpected(std::move(answer.error())));
             } else if (answer->status != 200) {
                 done(std::unexpected(ApiError::refused(answer->status)));
             } else {
                 done(true);
             }
         });
}

void ApiService::reportIssuedCfe(const Sale& sale, ApiCallback<Json> done) const {
    Json body = Json::object();
    // A sale without an id sends "sale_id": null.
    body["sale_id"] = sale.id ? Json(*sale.id) : Json(nullptr);
    body["access_key"] = optionalText(sale.accessKey);
    body["authorization_xml"] = optionalText(sale.authorizationXml);
    body["invoice_number"] = optionalText(sale.invoiceNumber);
    body["invoice_serie"] = optionalText(sale.invoiceSerie);
    // A missing emission date is sent as the text "null", not as JSON null. A present date uses
    // the same format as the date queries.
    body["emission_at"] = sale.emissionAt ? queryDateText(*sale.emissionAt) : "null";
    fetch(
        {.method = HttpMethod::Put, .target = "/private/v1/pos/cfe_issue", .body = std::move(body)},
        BodyForm::D,
        [](const Json& answer) {
            const Json& content = valueUnder(answer, "content");
            if (!content.is_object()) {
                throw ConversionError("content: expected a map");
            }
            return content;
        },
        std::move(done));
}

void ApiService::issueNfce(std::int64_t saleId, ApiCallback<Json> done) const {
    Json body = Json::object();
    body["sale_id"] = saleId;
    fetch(
        {.method = HttpMethod::Post,
         .target = "/private/v1/nfces",
         .body = std::move(body),
         .success = 201,
         .errorKey = "message"},
        BodyForm::D, [](const Json& answer) { return valueUnder(answer, "content"); },
        std::move(done));
}

void ApiService::emailNfce(std::int64_t saleId, std::string email, ApiCallback<bool> done) const {
    // The sale id and the address go in the query. No method is given, so the Endpoint default
    // applies.
    confirm({.target = withQuery("/private/v1/nfces/print", {{"sale_id", std::to_string(saleId)},
                                                             {"email", std::move(email)}}),
             .errorKey = "message"},
            std::move(done));
}

void ApiService::sales(const DateTime& date, std::optional<std::int64_t> salesmanId,
                       ApiCallback<std::vector<Sale>> done) const {
    const std::string day = queryDateText(date);
    // Asks for the first page of up to 100 sales from PDV for one day. A missing salesman is sent
    // as an empty salesman_id.
    const std::string target =
        withQuery("/private/v1/sales/list",
                  {{"page", "1"},
                   {"paginates_per", "100"},
                   {"start_date", day},
                   {"end_date", day},
                   {"salesman_id", salesmanId ? std::to_string(*salesmanId) : std::string()},
                   {"source", "PDV"}});
    SessionStore* session = session_;
    // The total is read from the body in form D, the sales from the same body in form U.
    exchange({.target = target}, [session, done = std::move(done)](ApiResult<HttpResponse> answer) {
        if (!answer) {
            done(std::unexpected(std::move(answer.error())));
            return;
        }
        const int status = answer->status;
        // Parsed in form D first, because the total is read from that form.
        ApiResult<JsonDocument> inFormD = readAnswerDocument(*answer, BodyForm::D);
        if (!inFormD) {
            done(std::unexpected(std::move(inFormD.error())));
            return;
        }
        auto readTotal = [](const JsonElement& json) {
            return requiredInteger(elementUnder(elementUnder(json, "content"), "total"),
                                   "content.total");
        };
        // A missing or non-integer content.total fails the whole call before the sales are read.
        ApiResult<std::int64_t> total =
            convertAnswer<std::int64_t>(readTotal, inFormD->root(), status);
        if (!total) {
            done(std::unexpected(std::move(total.error())));
            return;
        }
        // Both forms give the same text for UTF-8 or plain ASCII bodies: read once then.
        ApiResult<JsonDocument> inFormU = sameTextInBothForms(*answer)
                                              ? std::move(inFormD)
                                              : readAnswerDocument(*answer, BodyForm::U);
        if (!inFormU) {
            done(std::unexpected(std::move(inFormU.error())));
            return;
        }
        auto readSales = [](const JsonElement& json) {
            return recordsFromElementArray<Sale>(
                elementUnder(elementUnder(json, "content"), "sales"), "Sale");
        };
        // The sales list sits at content.sales in the form U document.
        ApiResult<std::vector<Sale>> sales =
            convertAnswer<std::vector<Sale>>(readSales, inFormU->root(), status);
        if (sales) {
            // The total is stored only when the list also reads, so the stored total always comes
            // from an answer whose sales were delivered.
            session->write(session_keys::totalSales, Json(*total));
        }
        done(std::move(sales));
    });
}

void ApiService::salesOfRegister(std::int64_t cashierId,
                                 ApiCallback<std::vector<Sale>> done) const {
    fetchRecords(
        {.target = "/private/v1/cashiers/" + std::to_string(cashierId) + "/sales"}, BodyForm::U,
        [](const JsonElement& body) {
            // A register's sales sit directly under "content" as an array.
            return recordsFromElementArray<Sale>(elementUnder(body, "content"), "Sale");
        },
        std::move(done));
}

} // namespace pdv::core
