// Posting, reading, listing and cancelling sales.
#include "core/sale/sale_attempt.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/sale_attempts.h"
#include "sandbox/sale_store.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// The key is checked by core::isSaleAttemptKey and returned unchanged.
std::string checkedAttemptKey(std::string key) {
    if (!core::isSaleAttemptKey(key))
        throw unprocessable("Idempotency-Key inválida: de 1 a 64 letras, dígitos, - ou _");
    return key;
}

// A sale posted with an "Idempotency-Key" is stored with it; the key posted again with the same
// body answers the sale already stored (201, the same sale), with another body 409.
void postSale(Call& call) {
    // Without the header, every post records a new sale. With it, the lookup is scoped to the
    // caller's unit, so the same key in another unit is separate.
    const Json body = call.body();
    const std::int64_t companyId = call.user().companyId;
    std::optional<std::string> key;
    if (call.req.has_header("Idempotency-Key"))
        key = checkedAttemptKey(call.req.get_header_value("Idempotency-Key"));
    // The digest is computed only when there is a key to compare it against.
    const std::string digest = key ? attemptDigest(body) : std::string();
    if (key) {
        if (auto stored = findAttempt(call.db(), companyId, *key)) {
            if (stored->digest != digest)
                throw HttpError(409, "Esta Idempotency-Key já registrou outra venda");
            call.json(201, Json{{"content",
                                 Json{{"sale", saleJson(call.state, companyId, stored->saleId)}}}});
            return;
        }
    }
    // The body is parsed only after the replay check, so a replayed post is answered from the
    // stored sale without being parsed or validated again.
    SaleInput input = saleInputFromJson(body);
    const std::int64_t now = nowMs();
    std::int64_t id = recordSale(call.db(), companyId, call.user().userId, input, now);
    // The attempt is recorded after the sale. If recordSale throws, no attempt is stored and the
    // key can be posted again.
    if (key)
        recordAttempt(call.db(), companyId, *key, digest, id, now);
    call.json(201, Json{{"content", Json{{"sale", saleJson(call.state, companyId, id)}}}});
}

// What the unit stored under a sale attempt's key: the sale, or null.
void showAttempt(Call& call) {
    // The path key passes the same check. An unknown key answers 200 with sale null rather than
    // 404.
    const std::string key = checkedAttemptKey(call.req.matches[1].str());
    Json content = Json::object();
    content["idempotency_key"] = key;
    const auto stored = findAttempt(call.db(), call.user().companyId, key);
    content["sale"] =
        stored ? saleJson(call.state, call.user().companyId, stored->saleId) : Json(nullptr);
    call.json(200, Json{{"content", std::move(content)}});
}

void showSale(Call& call) {
    call.json(200, Json{{"content", saleJson(call.state, call.user().companyId, call.pathId())}});
}

// An absent or empty parameter means no bound, and text that parseQueryDay rejects is refused with
// the parameter's name.
std::optional<std::int64_t> dayQuery(Call& call, const std::string& name) {
    std::string text = call.query(name);
    if (text.empty())
        return std::nullopt;
    auto day = parseQueryDay(text);
    if (!day)
        throw unprocessable("Data inválida: " + name);
    return day;
}

// An empty value takes the fallback; otherwise it must be an integer from 1 to limit. For example,
// page=0 and paginates_per=501 are both refused.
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
    // The end day is turned into the start of the next day, so the end day is included.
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
    // Paging runs in memory over all matching ids. For example, page 3 with 25 per page reads
    // indexes 50 to 74, and a page past the end gives an empty list. The caps keep
    // (page-1)*perPage under 5e8.
    for (std::size_t i = static_cast<std::size_t>((page - 1) * perPage);
         i < ids.size() && sales.size() < static_cast<std::size_t>(perPage); ++i)
        sales.push_back(saleJson(call.state, call.user().companyId, ids[i]));
    Json content = Json::object();
    content["sales"] = std::move(sales);
    // total counts every matching sale, not just those on this page.
    content["total"] = ids.size();
    content["page"] = page;
    content["paginates_per"] = perPage;
    call.json(200, Json{{"content", std::move(content)}});
}

// The cashier must belong to the caller's unit. All its sales are then listed without paging, in
// findSales order, as a bare array under content.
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

// The reason comes from the query string. cancelSale makes the checks, and the reply is the sale
// as stored afterwards.
void cancel(Call& call) {
    std::int64_t id = call.pathId();
    cancelSale(call.db(), call.user().companyId, id, call.user().userId,
               call.query("reason_for_cancel"), nowMs());
    call.json(200, Json{{"content", saleJson(call.state, call.user().companyId, id)}});
}

} // namespace

void addSaleRoutes(Router& router) {
    router.post("/private/v1/pos", Access::Signed, postSale);
    router.get(R"(/private/v1/pos/attempts/([^/]+))", Access::Signed, showAttempt);
    // Cancelling uses DELETE on the sale's /pos path, not on /sales.
    router.del(R"(/private/v1/pos/(\d+))", Access::Signed, cancel);
    router.get("/private/v1/sales/list", Access::Signed, listSales);
    router.get(R"(/private/v1/sales/(\d+))", Access::Signed, showSale);
    router.get(R"(/private/v1/cashiers/(\d+)/sales)", Access::Signed, cashierSales);
}

} // namespace pdv::sandbox
