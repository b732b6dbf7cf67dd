// The catalogue (items, products, services), the unit's payment methods and card brands.
#include "sandbox/catalogue_view.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/tax_ids.h"
#include "sandbox/text_fold.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// Every type other than "Material" counts as sellable, which includes both products and services.
bool sellable(const CatalogueItem& item) {
    return item.type != "Material";
}

// A search matches the name (without regard to case or accents), the id or the barcode.
bool matches(const CatalogueItem& item, const std::string& search) {
    // An empty search matches every item.
    if (search.empty() || containsFolded(item.name, search))
        return true;
    // The id must match as exact text, so "007" does not find item 7.
    if (std::to_string(item.id) == search)
        return true;
    // The barcode is searched for the raw search text as a substring, and only when digitsOf finds
    // digits in it. For example, "789" matches the barcode "7891234".
    return item.barcode && !digitsOf(search).empty() &&
           item.barcode->find(search) != std::string::npos;
}

// All of the unit's items are loaded, then filtered in memory.
void listItems(Call& call) {
    std::string search = call.query("search");
    Json list = Json::array();
    for (const auto& item : loadItems(call.db(), call.user().companyId))
        if (sellable(item) && matches(item, search))
            list.push_back(itemJson(call.state, item));
    call.json(200, Json{{"content", std::move(list)}});
}

void listProducts(Call& call) {
    Json list = Json::array();
    for (const auto& item : loadItems(call.db(), call.user().companyId))
        if (item.type == "Product")
            list.push_back(productJson(call.state, item));
    call.json(200, Json{{"content", std::move(list)}});
}

// Barcodes compare as whole numbers: the client sends the code's digits without leading zeros.
std::string withoutLeadingZeros(const std::string& digits) {
    // For example, "000123" becomes "123", while "000" and "" both become "0", so an all-zero code
    // matches an empty stored barcode.
    auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

void productByBarcode(Call& call) {
    std::string code = call.query("barcode");
    // The code must be unchanged by digitsOf, so "78-9" or a code with spaces is refused.
    if (code.empty() || digitsOf(code) != code)
        throw unprocessable("Código de barras inválido");
    for (const auto& item : loadItems(call.db(), call.user().companyId)) {
        // The first product in loadItems order wins. A stored "0789" matches the query "789".
        if (item.type == "Product" && item.barcode &&
            withoutLeadingZeros(*item.barcode) == withoutLeadingZeros(code)) {
            call.json(200, Json{{"content", productJson(call.state, item)}});
            return;
        }
    }
    throw notFound("Produto não encontrado");
}

void listServices(Call& call) {
    Json list = Json::array();
    for (const auto& item : loadItems(call.db(), call.user().companyId))
        if (item.type == "Service")
            list.push_back(serviceJson(call.state, item));
    call.json(200, Json{{"content", std::move(list)}});
}

// Ordering by position and then id keeps the list stable when positions repeat.
void listPaymentMethods(Call& call) {
    auto row = call.db().prepare("SELECT id, name, sefaz_id FROM payment_methods "
                                 "WHERE company_id = ? ORDER BY position, id");
    row.bind(1, call.user().companyId);
    Json list = Json::array();
    while (row.step())
        list.push_back(Json{{"id", row.integer(0)},
                            {"name", row.text(1)},
                            {"payment_method_sefaz_id", row.text(2)}});
    call.json(200, Json{{"content", std::move(list)}});
}

// Card brands are not filtered by unit. Each image is turned into a full address by state.url.
void listCardFlags(Call& call) {
    auto row = call.db().prepare("SELECT id, name, image FROM card_flags ORDER BY id");
    Json list = Json::array();
    while (row.step())
        list.push_back(Json{{"id", row.integer(0)},
                            {"name", row.text(1)},
                            {"image_url", call.state.url(row.text(2))}});
    call.json(200, Json{{"content", std::move(list)}});
}

} // namespace

// All of these routes need a token and use the default "messages" error key.
void addCatalogueRoutes(Router& router) {
    router.get("/private/v1/items/list", Access::Signed, listItems);
    router.get("/private/v1/products/list", Access::Signed, listProducts);
    router.get("/private/v1/products/get_product_by_barcode", Access::Signed, productByBarcode);
    router.get("/private/v1/services/list", Access::Signed, listServices);
    router.get("/private/v1/company_payment_methods/list", Access::Signed, listPaymentMethods);
    router.get("/private/v1/payment_method_flags/list", Access::Signed, listCardFlags);
}

} // namespace pdv::sandbox
