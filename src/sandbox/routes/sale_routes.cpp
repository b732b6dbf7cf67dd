// Posting, reading, listing and cancelling sales.
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/sale_store.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

void postSale(Call& call) {
    SaleInput input = saleInputFromJson(call.body());
    std::int64_t id =
        recordSale(call.db(), call.user().companyId, call.user().userId, input, nowMs());
    call.json(201,
              Json{{"content", Json{{"sale", saleJson(call.state, call.user().companyId, id)}}}});
}

void showSale(Call& call) {
    call.json(200, Json{{"content", saleJson(call.state, call.user().companyId, call.pathId())}});
}

std::optional<std::int64_t> dayQuery(Call& call, const std::string& name) {
    std::string text = call.query(name);
    if (text.empty())
        return std::nullopt;
    auto day = parseQueryDay(text);
    if (!day)
        throw unprocessable("Data inválida: " + name);
    return day;
}

std::int64_t positiveQuery(Call& call, const std::string& name, std::int64_t fallback,
                           std::int64_t limit) {
    std::string text = call.query(name);
    if (text.empty())
        return fallback;
    auto value = parseInteger(text);
    if (!value || *value < 1 || *value > limit)
        throw unprocessable("Parâmetro inválido: " + name);
    return *value;
}

// Sales of a span of days (start and end are whole days), of one salesman or all, one page.
void listSales(Call& call) {
    SaleFilter filter;
    filter.fromMs = dayQuery(call, "start_date");
    if (auto end = dayQuery(call, "end_date"))
        filter.untilMs = localDayStartOffset(*end, 1);
    if (std::string salesman = call.query("salesman_id"); !salesman.empty()) {
        filter.salesmanId = parseInteger(salesman);
        if (!filter.salesmanId)
            throw unprocessable("Vendedor inválido");
    }
    std::int64_t page = positiveQuery(call, "page", 1, 1000000);
    std::int64_t perPage = positiveQuery(call, "paginates_per", 25, 500);
    auto ids = findSales(call.db(), call.user().companyId, filter);
    Json sales = Json::array();
    for (std::size_t i = static_cast<std::size_t>((page - 1) * perPage);
         i < ids.size() && sales.size() < static_cast<std::size_t>(perPage); ++i)
        sales.push_back(saleJson(call.state, call.user().companyId, ids[i]));
    Json content = Json::object();
    content["sales"] = std::move(sales);
    content["total"] = ids.size();
    content["page"] = page;
    content["paginates_per"] = perPage;
    call.json(200, Json{{"content", std::move(content)}});
}

void cashierSales(Call& call) {
    std::int64_t cashierId = call.pathId();
    auto row = call.db().prepare("SELECT 1 FROM cashiers WHERE id = ? AND company_id = ?");
    row.bind(1, cashierId).bind(2, call.user().companyId);
    if (!row.step())
        throw notFound("Caixa não encontrado");
    SaleFilter filter;
    filter.cashierId = cashierId;
    Json sales = Json::array();
    for (auto id : findSales(call.db(), call.user().companyId, filter))
        sales.push_back(saleJson(call.state, call.user().companyId, id));
    call.json(200, Json{{"content", std::move(sales)}});
}

void cancel(Call& call) {
    std::int64_t id = call.pathId();
    cancelSale(call.db(), call.user().companyId, id, call.user().userId,
               call.query("reason_for_cancel"), nowMs());
    call.json(200, Json{{"content", saleJson(call.state, call.user().companyId, id)}});
}

} // namespace

void addSaleRoutes(Router& router) {
    router.post("/private/v1/pos", Access::Signed, postSale);
    router.del(R"(/private/v1/pos/(\d+))", Access::Signed, cancel);
    router.get("/private/v1/sales/list", Access::Signed, listSales);
    router.get(R"(/private/v1/sales/(\d+))", Access::Signed, showSale);
    router.get(R"(/private/v1/cashiers/(\d+)/sales)", Access::Signed, cashierSales);
}

} // namespace pdv::sandbox
