/*
 * Holds the catalogue reads: items, products (all of them or by barcode), services, professionals,
 * payment methods and card brands. items skips the shared fetch helpers. It moves the raw answer
 * body into itemsFromAnswer, which parses it with a function-local static ReusableJsonReader. A
 * barcode lookup takes either a number or text. The text form is turned into a number by
 * barcodeNumber. Both forms refuse bad input through refuseLater, and then no request is sent.
 */
#include "core/api/api_service.h"
#include "core/api/url_encoding.h"
#include "core/models/element_reader.h"
#include "core/reusable_json_reader.h"

#include <charconv>

namespace pdv::core {

namespace {

// A barcode is a whole number of digits that fits 64 bits.
std::optional<std::int64_t> barcodeNumber(std::string_view text) {
    // Any character other than a digit is refused, including a sign, spaces and a decimal point.
    // For example, "-5" and "12 3" give nullopt, while "00123" passes.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    // from_chars catches overflow. For example, "9223372036854775808" is one above the int64
    // maximum, fails with result_out_of_range and gives nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The catalogue is read again at every opening of the sale screen (3 MB for 10,000 items): its
// reader keeps its buffers, so each reading reuses the memory of the one before.
ApiResult<std::vector<Item>> itemsFromAnswer(std::string body, int status) {
    // Static, so one reader is shared by every call to itemsFromAnswer from any ApiService
    // instance.
    static ReusableJsonReader reader;
    const std::expected<JsonElement, std::string> root = reader.read(std::move(body));
    // A parse failure becomes a parse error that carries the reader's message and the answer's
    // status.
    if (!root) {
        return std::unexpected(ApiError::parse(root.error(), status));
    }
    auto convert = [](const JsonElement& answer) {
        return recordsFromElementArray<Item>(elementUnder(answer, "content"), "Item");
    };
    return convertAnswer<std::vector<Item>>(convert, *root, status);
}

} // namespace

void ApiService::items(const std::optional<std::string>& search,
                       ApiCallback<std::vector<Item>> done) const {
    // A missing search is sent as an empty search value rather than left out of the query.
    exchange({.target = withQuery("/private/v1/items/list", {{"search", search.value_or("")}})},
             [done = std::move(done)](ApiResult<HttpResponse> answer) mutable {
                 if (!answer) {
                     done(std::unexpected(std::move(answer.error())));
                     return;
                 }
                 ApiResult<std::vector<Item>> items =
                     itemsFromAnswer(std::move(answer->body), answer->status);
                 done(std::move(items));
             });
}

void ApiService::products(ApiCallback<std::vector<Product>> done) const {
    fetchRecords(
        {.target = "/private/v1/products/list"}, BodyForm::U,
        [](const JsonElement& body) {
            return recordsFromElementArray<Product>(elementUnder(body, "content"), "Product");
        },
        std::move(done));
}

void ApiService::productsByBarcode(std::int64_t barcode,
                                   ApiCallback<std::vector<Product>> done) const {
    // A negative number is refused before any request. The error reaches done through refuseLater.
    if (barcode < 0) {
        refuseLater(ApiError::invalid("a barcode is not negative"), std::move(done));
        return;
    }
    fetchRecords(
        {.target = withQuery("/private/v1/products/get_product_by_barcode",
                             {{"barcode", std::to_string(barcode)}})},
        BodyForm::U,
        [](const JsonElement& body) {
            // The single product under "content" is wrapped in a one-element list.
            return std::vector<Product>{recordFromElement<Product>(elementUnder(body, "content"))};
        },
        std::move(done));
}

void ApiService::productsByBarcode(std::string_view barcode,
                                   ApiCallback<std::vector<Product>> done) const {
    const std::optional<std::int64_t> number = barcodeNumber(barcode);
    if (!number) {
        refuseLater(ApiError::invalid("the barcode is not a whole number that fits 64 bits"),
                    std::move(done));
        return;
    }
    // For example, "0789" becomes 789 and then follows the numeric path, including its check for a
    // negative number.
    productsByBarcode(*number, std::move(done));
}

void ApiService::services(ApiCallback<std::vector<Service>> done) const {
    fetchRecords(
        {.target = "/private/v1/services/list"}, BodyForm::U,
        [](const JsonElement& body) {
            return recordsFromElementArray<Service>(elementUnder(body, "content"), "Service");
        },
        std::move(done));
}

void ApiService::professionals(ApiCallback<std::vector<Professional>> done) const {
    fetch(
        {.target = "/private/v1/users/list"}, BodyForm::D,
        [](const Json& body) { return professionalsFromJsonArray(valueUnder(body, "content")); },
        std::move(done));
}

void ApiService::paymentMethods(ApiCallback<std::vector<PaymentMethod>> done) const {
    fetch(
        {.target = "/private/v1/company_payment_methods/list"}, BodyForm::U,
        [](const Json& body) { return paymentMethodsFromJsonArray(valueUnder(body, "content")); },
        std::move(done));
}

void ApiService::cardBrands(ApiCallback<std::vector<CardBrand>> done) const {
    fetch(
        {.target = "/private/v1/payment_method_flags/list"}, BodyForm::U,
        [](const Json& body) { return cardBrandsFromJsonArray(valueUnder(body, "content")); },
        std::move(done));
}

} // namespace pdv::core
