/*
 * Holds the cash register calls: checking the current register, opening, closing, changing the
 * opening amount, reopening, reading one register's position, listing registers, finance entries
 * and their categories, and the report of sales per professional. Writes go through confirm, which
 * reports a bool. Reads go through fetchRecords, whose lambdas walk parsed elements, or through
 * fetch, whose lambdas walk Json values. currentRegister alone handles raw statuses itself. It
 * turns both "not found" and a null "content" into the same one-element list with id -1.
 */
#include "core/api/api_service.h"
#include "core/api/url_encoding.h"
#include "core/models/element_reader.h"
#include "core/text/date_text.h"
#include "core/text/number_text.h"

namespace pdv::core {

namespace {

// The object with id -1, which currentRegister parses when the server reports no open register.
Json noOpenCashier() {
    Json none = Json::object();
    none["id"] = -1;
    return none;
}

// Shared by openRegister and changeOpeningAmount, which both send {"start_amount": amount}.
Json startAmountBody(double startAmount) {
    Json body = Json::object();
    body["start_amount"] = startAmount;
    return body;
}

} // namespace

void ApiService::currentRegister(ApiCallback<std::vector<CheckCashier>> done) const {
    // send is used instead of fetch because a 404 here is an answer to report, not a failure.
    send({.target = "/private/v1/cashiers/check_cashier"},
         [done = std::move(done)](ApiResult<HttpResponse> answer) {
             if (!answer) {
                 done(std::unexpected(std::move(answer.error())));
                 return;
             }
             // A 404 yields a list with one CheckCashier whose id is -1, without reading the body.
             if (answer->status == 404) {
                 done(std::vector<CheckCashier>{CheckCashier{.id = -1}});
                 return;
             }
             // Any other status besides 200 fails with the status attached. For example, a 500
             // gives "Failed to load check cashiers" with status 500.
             if (answer->status != 200) {
                 done(std::unexpected(
                     ApiError::exception("Failed to load check cashiers", answer->status)));
                 return;
             }
             ApiResult<Json> body = readAnswerBody(*answer, BodyForm::D);
             if (!body) {
                 done(std::unexpected(std::move(body.error())));
                 return;
             }
             auto convert = [](const Json& json) {
                 const Json& content = valueUnder(json, "content");
                 return std::vector<CheckCashier>{
                     CheckCashier::fromJson(content.is_null() ? noOpenCashier() : content)};
             };
             done(convertAnswer<std::vector<CheckCashier>>(convert, *body, answer->status));
         });
}

void ApiService::openRegister(double startAmount, ApiCallback<bool> done) const {
    confirm({.method = HttpMethod::Post,
             .target = "/private/v1/cashiers",
             .body = startAmountBody(startAmount),
             .success = 201},
            std::move(done));
}

void ApiService::closeRegister(double deposit, double endAmount, ApiCallback<bool> done) const {
    // Closing uses DELETE with both amounts in the query, end_amount then deposit, each formatted
    // by plainText, and sends no body.
    confirm({.method = HttpMethod::Delete,
             .target = withQuery("/private/v1/cashiers", {{"end_amount", plainText(endAmount)},
                                                          {"deposit", plainText(deposit)}})},
            std::move(done));
}

void ApiService::changeOpeningAmount(std::int64_t cashierId, double startAmount,
                                     ApiCallback<bool> done) const {
    // Same body as opening, but sent with PUT to the register's own path, and without a success
    // status of 201.
    confirm({.method = HttpMethod::Put,
             .target = "/private/v1/cashiers/" + std::to_string(cashierId),
             .body = startAmountBody(startAmount)},
            std::move(done));
}

void ApiService::reopenRegister(ApiCallback<bool> done) const {
    // No method or body is given, so the Endpoint defaults apply.
    confirm({.target = "/private/v1/cashiers/reopen"}, std::move(done));
}

void ApiService::registerPosition(std::int64_t cashierId,
                                  ApiCallback<std::vector<RegisterPosition>> done) const {
    // The one record under "content" is wrapped in a one-element list.
    fetchRecords(
        {.target = "/private/v1/cashiers/" + std::to_string(cashierId)}, BodyForm::U,
        [](const JsonElement& body) {
            return std::vector<RegisterPosition>{
                recordFromElement<RegisterPosition>(elementUnder(body, "content"))};
        },
        std::move(done));
}

void ApiService::registers(ApiCallback<std::vector<Cashier>> done) const {
    fetchRecords(
        {.target = "/private/v1/cashiers/list"}, BodyForm::D,
        [](const JsonElement& body) {
            // The registers sit two levels down, at content.cashier.
            return recordsFromElementArray<Cashier>(
                elementUnder(elementUnder(body, "content"), "cashier"), "Cashier");
        },
        std::move(done));
}

void ApiService::createFinanceEntry(std::int64_t categoryId, std::string description, double amount,
                                    ApiCallback<bool> done) const {
    Json body = Json::object();
    body["category_id"] = categoryId;
    body["description"] = std::move(description);
    body["amount"] = amount;
    // A new entry answers 201, like opening a register.
    confirm({.method = HttpMethod::Post,
             .target = "/private/v1/cashiers/entries",
             .body = std::move(body),
             .success = 201},
            std::move(done));
}

void ApiService::registerEntries(std::int64_t cashierId,
                                 ApiCallback<std::vector<RegisterEntry>> done) const {
    fetchRecords(
        {.target = "/private/v1/cashiers/" + std::to_string(cashierId) + "/entries"}, BodyForm::U,
        [](const JsonElement& body) {
            return recordsFromElementArray<RegisterEntry>(elementUnder(body, "content"),
                                                          "RegisterEntry");
        },
        std::move(done));
}

void ApiService::entryCategories(ApiCallback<std::vector<EntryCategory>> done) const {
    // Categories are read as a Json value, not an element, from content.categories.
    fetch(
        {.target = "/private/v1/categories/list"}, BodyForm::U,
        [](const Json& body) {
            return entryCategoriesFromJsonArray(
                valueUnder(valueUnder(body, "content"), "categories"));
        },
        std::move(done));
}

void ApiService::financeEntries(const DateTime& date,
                                ApiCallback<std::vector<FinanceEntry>> done) const {
    // The same day is sent as start_date and end_date, so the list covers that single day.
    const std::string day = queryDateText(date);
    fetchRecords(
        {.target = withQuery("/private/v1/entries/list", {{"start_date", day}, {"end_date", day}})},
        BodyForm::U,
        [](const JsonElement& body) {
            return recordsFromElementArray<FinanceEntry>(
                elementUnder(elementUnder(body, "content"), "entries"), "FinanceEntry");
        },
        std::move(done));
}

void ApiService::salesPerProfessional(const DateTime& start, const DateTime& end,
                                      ApiCallback<std::vector<SalePerProfessional>> done) const {
    // This report path is outside /private/v1, is read in form D, and has its list under a
    // top-level "professionals" key.
    fetchRecords(
        {.target =
             withQuery("/reports/sales_per_professional",
                       {{"start_date", queryDateText(start)}, {"end_date", queryDateText(end)}})},
        BodyForm::D,
        [](const JsonElement& body) {
            return recordsFromElementArray<SalePerProfessional>(elementUnder(body, "professionals"),
                                                                "SalePerProfessional");
        },
        std::move(done));
}

} // namespace pdv::core
