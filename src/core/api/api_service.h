#pragma once

#include "core/api/answer_reading.h"
#include "core/api/api_error.h"
#include "core/api/body_decoding.h"
#include "core/api/http_client.h"
#include "core/json.h"
#include "core/models/appointment.h"
#include "core/models/cashier.h"
#include "core/models/conversion_error.h"
#include "core/models/customer.h"
#include "core/models/finance_entry.h"
#include "core/models/item.h"
#include "core/models/lookup_records.h"
#include "core/models/material.h"
#include "core/models/product.h"
#include "core/models/professional.h"
#include "core/models/register_entry.h"
#include "core/models/register_position.h"
#include "core/models/sale.h"
#include "core/models/sale_per_professional.h"
#include "core/models/service.h"
#include "core/payment/payment_entry.h"
#include "core/sale/cart_row.h"
#include "core/sale/sale_body.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pdv::core {

class SessionStore;

template <class T> using ApiResult = std::expected<T, ApiError>;
template <class T> using ApiCallback = std::function<void(ApiResult<T>)>;

// The program's only way to the backend: one asynchronous operation per endpoint. Every request
// carries the four headers of `authHeader`, rebuilt from the session store for each call; each
// operation has exactly one success status; any other outcome fails the callback with an
// ApiError. Stateless apart from its references: create one wherever needed. The HTTP client and
// the session store must outlive the requests in flight; the service itself need not.
// Callbacks run on the thread the HTTP client answers on, always after the call has returned
// (an operation refused before sending fails on a later turn of the session's scheduler).
class ApiService {
public:
    ApiService(HttpClient& http, SessionStore& session, std::string baseUrl);

    const std::string& baseUrl() const { return baseUrl_; }

    // "Content-Type", "X-Origin", "X-Company-Id", "Authorization", in that order; the last two
    // are the session's "companyId" and "authToken" as text, "null" when unset.
    HttpHeaders authHeader() const;

    // Writes the environment label of the base URL to the session key "environment"; a label
    // already stored is left as it is, and no save is made.
    void writeEnvironment() const;

    // Signs in and fills the session (token, company, operator, professionals), in that order.
    void signin(std::string email, std::string password, ApiCallback<bool> done) const;
    // Resolves with true; touches neither the backend nor the session.
    void signout(ApiCallback<bool> done) const;

    // Catalogue and people.
    // No search text asks for the whole catalogue ("search=" with an empty value).
    void items(const std::optional<std::string>& search, ApiCallback<std::vector<Item>> done) const;
    void products(ApiCallback<std::vector<Product>> done) const;
    // One product in a list. The text form must be a whole number of digits that fits 64 bits,
    // else the call fails with Kind::Invalid and nothing is sent; leading zeros are not sent.
    void productsByBarcode(std::int64_t barcode, ApiCallback<std::vector<Product>> done) const;
    void productsByBarcode(std::string_view barcode, ApiCallback<std::vector<Product>> done) const;
    void services(ApiCallback<std::vector<Service>> done) const;
    void professionals(ApiCallback<std::vector<Professional>> done) const;
    void paymentMethods(ApiCallback<std::vector<PaymentMethod>> done) const;
    void cardBrands(ApiCallback<std::vector<CardBrand>> done) const;

    // Sales.
    // Posts the sale built from the cart rows and payment entries (core/sale/sale_body.h); on
    // success writes the new sale's id to "idXML". A combo whose components do not read fails
    // with Kind::Invalid before anything is sent.
    void createSale(std::optional<std::int64_t> customerId, double total, double subtotal,
                    double discount, std::int64_t cashierId, std::int64_t salesmanId,
                    const std::vector<CartRow>& saleItems,
                    const std::vector<PaymentEntry>& salePayments, ApiCallback<bool> done) const;
    // Posts the sale of one sale attempt: as above, with the attempt's key in the
    // "Idempotency-Key" header. The backend stores the key with the sale and answers a repeated
    // key with the sale it already stored (201, the same id), never a second one, so a request
    // sent again (by the HTTP layer, a double press, a second try after a lost answer) cannot
    // double the sale. A key it stored with another body is refused with 409.
    void createSale(const SaleHeader& header, const std::vector<CartRow>& saleItems,
                    const std::vector<PaymentEntry>& salePayments, std::string idempotencyKey,
                    ApiCallback<bool> done) const;
    // What the backend stored under a sale attempt's key: the sale, or nullopt when no sale has
    // that key (GET "/private/v1/pos/attempts/" + KEY, 200, {"content": {"idempotency_key": KEY,
    // "sale": sale or null}}). An answer naming another key fails with Kind::Parse; a key that is
    // not an attempt key fails with Kind::Invalid and sends nothing.
    void saleAttempt(const std::string& idempotencyKey,
                     ApiCallback<std::optional<Sale>> done) const;
    void sale(std::int64_t id, ApiCallback<Sale> done) const;
    // As sale; a failure is an Exception "Exception: " + the text of the "messages" value.
    void saleDetails(std::int64_t id, ApiCallback<Sale> done) const;
    // Any status but 200 fails with Kind::Refused (the value false); the body is not read.
    void cancelSale(const Sale& sale, std::string reason, ApiCallback<bool> done) const;
    // Sends the fiscal completion of the sale; the map under "content", as it came.
    void reportIssuedCfe(const Sale& sale, ApiCallback<Json> done) const;
    // The value under "content", as it came.
    void issueNfce(std::int64_t saleId, ApiCallback<Json> done) const;
    void emailNfce(std::int64_t saleId, std::string email, ApiCallback<bool> done) const;
    // The first 100 sales of a day (local date-time), of one salesman or all; on success writes
    // "totalSales".
    void sales(const DateTime& date, std::optional<std::int64_t> salesmanId,
               ApiCallback<std::vector<Sale>> done) const;
    void salesOfRegister(std::int64_t cashierId, ApiCallback<std::vector<Sale>> done) const;

    // Cash register and finance.
    // One record; id -1 when no register is open (a 404 or a null "content"). Any other status
    // fails with the Exception "Failed to load check cashiers".
    void currentRegister(ApiCallback<std::vector<CheckCashier>> done) const;
    void openRegister(double startAmount, ApiCallback<bool> done) const;
    void closeRegister(double deposit, double endAmount, ApiCallback<bool> done) const;
    void changeOpeningAmount(std::int64_t cashierId, double startAmount,
                             ApiCallback<bool> done) const;
    void reopenRegister(ApiCallback<bool> done) const;
    void registerPosition(std::int64_t cashierId,
                          ApiCallback<std::vector<RegisterPosition>> done) const;
    void registers(ApiCallback<std::vector<Cashier>> done) const;
    void createFinanceEntry(std::int64_t categoryId, std::string description, double amount,
                            ApiCallback<bool> done) const;
    void registerEntries(std::int64_t cashierId,
                         ApiCallback<std::vector<RegisterEntry>> done) const;
    void entryCategories(ApiCallback<std::vector<EntryCategory>> done) const;
    void financeEntries(const DateTime& date, ApiCallback<std::vector<FinanceEntry>> done) const;
    void salesPerProfessional(const DateTime& start, const DateTime& end,
                              ApiCallback<std::vector<SalePerProfessional>> done) const;

    // Customers and their lookups.
    struct CustomerFields {
        std::string contributorType;
        std::string shortName; // also sent as "full_name"
        std::string federalTaxId;
        std::string phone;
        std::string email;
        std::optional<std::int64_t> cityId;
        std::optional<std::int64_t> stateId;
        std::string address;
        std::string zip;
        std::string neighborhood;
        std::optional<std::int64_t> addressNumber;
        std::string complement;
        std::optional<std::int64_t> channelId;
        std::string birthdate;
    };
    void customers(std::string search, ApiCallback<std::vector<Customer>> done) const;
    // The map under "content", not converted.
    void customer(std::int64_t id, ApiCallback<Json> done) const;
    void createCustomer(const CustomerFields& fields, ApiCallback<bool> done) const;
    void updateCustomer(std::int64_t id, const CustomerFields& fields,
                        ApiCallback<bool> done) const;
    void cities(std::int64_t stateId, ApiCallback<std::vector<City>> done) const;
    void states(ApiCallback<std::vector<State>> done) const;
    void channels(ApiCallback<std::vector<Channel>> done) const;

    // Appointments. Start and end are local date-times; no customer is sent as null.
    // The list keeps every appointment that converts and names the ones that do not (one bad
    // appointment hides only itself); an answer that is not a list under "appointments" fails.
    void appointments(ApiCallback<AppointmentList> done) const;
    void createAppointment(std::int64_t professionalId, std::string note,
                           std::optional<std::int64_t> customerId, std::int64_t serviceId,
                           const DateTime& start, const DateTime& end,
                           ApiCallback<bool> done) const;
    void updateAppointment(std::int64_t id, std::int64_t professionalId, std::string note,
                           std::optional<std::int64_t> customerId, std::string status,
                           std::int64_t serviceId, const DateTime& start, const DateTime& end,
                           ApiCallback<bool> done) const;
    void appointmentHistory(std::int64_t id, ApiCallback<std::vector<Appointment>> done) const;

    // Stock.
    void materials(ApiCallback<std::vector<Material>> done) const;
    void createMaterial(std::string name, std::int64_t initialQuantity,
                        std::int64_t minimumQuantity, ApiCallback<bool> done) const;
    void adjustStock(std::int64_t id, std::string reason, std::string operatorName,
                     std::int64_t quantity, ApiCallback<bool> done) const;

    // Account.
    void changePassword(std::string password, std::string newPassword,
                        ApiCallback<bool> done) const;
    // Fails with the value under "error", or the Exception "Unknown error occurred.".
    void requestPasswordReset(std::string email, ApiCallback<bool> done) const;
    // On success writes the new token to "authToken", then makes the company the session's
    // (setCompanyId). A company missing from the stored list fails the call after those writes
    // ("company" is then null).
    void switchCompany(std::int64_t companyId, ApiCallback<bool> done) const;

private:
    // One backend endpoint: what differs between operations.
    struct Endpoint {
        HttpMethod method = HttpMethod::Get;
        std::string target; // path and query, already encoded
        std::optional<Json> body;
        HttpHeaders headers; // sent after the four of authHeader
        int success = 200;
        std::string_view errorKey = "messages";
        FailureForm failure = FailureForm::ErrorKey;
    };
    using AnswerCallback = std::function<void(ApiResult<HttpResponse>)>;

    HttpRequest request(const Endpoint& endpoint) const;
    // Sends; the answer as it came (any status), or the network failure.
    void send(const Endpoint& endpoint, AnswerCallback done) const;
    // Sends; the answer when its status is the success code, else the failure read from the
    // operation's error key.
    void exchange(const Endpoint& endpoint, AnswerCallback done) const;
    // An operation whose success body is not read: true on the success status.
    void confirm(const Endpoint& endpoint, ApiCallback<bool> done) const;
    // An operation that reads its success body in the given form and converts it.
    template <class T, class Convert>
    void fetch(const Endpoint& endpoint, BodyForm form, Convert convert, ApiCallback<T> done) const;
    // As fetch, for the large answers: the body is read into a JsonDocument and `convert` gets its
    // root element (see core/models/element_records.h).
    template <class T, class Convert>
    void fetchRecords(const Endpoint& endpoint, BodyForm form, Convert convert,
                      ApiCallback<T> done) const;
    // Fails an operation refused before anything was sent, on a later turn of the event loop: like
    // every answer, a refusal arrives after the call has returned.
    template <class T> void refuseLater(ApiError error, ApiCallback<T> done) const {
        later([error = std::move(error), done = std::move(done)] { done(std::unexpected(error)); });
    }
    // Runs `task` on a later turn of the session store's scheduler.
    void later(std::function<void()> task) const;

    HttpClient* http_;
    SessionStore* session_;
    std::string baseUrl_;
};

// Runs a conversion of a backend answer; anything it throws becomes a parse error.
template <class T, class Convert, class Body>
ApiResult<T> convertAnswer(Convert& convert, const Body& body, int status) {
    try {
        return convert(body);
    } catch (const ConversionError& error) {
        return std::unexpected(ApiError::parse(error.what(), status));
    } catch (const std::exception& error) {
        return std::unexpected(
            ApiError::parse(std::string("unexpected answer: ") + error.what(), status));
    }
}

// Reads the success body in `form` and converts it; the callback is called once, outside any
// try block.
template <class T, class Convert>
void ApiService::fetch(const Endpoint& endpoint, BodyForm form, Convert convert,
                       ApiCallback<T> done) const {
    exchange(endpoint, [form, convert = std::move(convert),
                        done = std::move(done)](ApiResult<HttpResponse> answer) mutable {
        if (!answer) {
            done(std::unexpected(std::move(answer.error())));
            return;
        }
        ApiResult<Json> body = readAnswerBody(*answer, form);
        if (!body) {
            done(std::unexpected(std::move(body.error())));
            return;
        }
        done(convertAnswer<T>(convert, *body, answer->status));
    });
}

template <class T, class Convert>
void ApiService::fetchRecords(const Endpoint& endpoint, BodyForm form, Convert convert,
                              ApiCallback<T> done) const {
    exchange(endpoint, [form, convert = std::move(convert),
                        done = std::move(done)](ApiResult<HttpResponse> answer) mutable {
        if (!answer) {
            done(std::unexpected(std::move(answer.error())));
            return;
        }
        const int status = answer->status;
        ApiResult<JsonDocument> document = readAnswerDocument(std::move(*answer), form);
        if (!document) {
            done(std::unexpected(std::move(document.error())));
            return;
        }
        done(convertAnswer<T>(convert, document->root(), status));
    });
}

} // namespace pdv::core
