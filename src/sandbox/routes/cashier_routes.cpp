// The operator's cash register: check, open, close, change the opening amount, reopen, its
// position, the unit's registers and the register's movements.
#include "sandbox/cashier_store.h"
#include "sandbox/money.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// Only a register open for this user in the current unit counts, and the amount is formatted by
// moneyText.
void check(Call& call) {
    auto id = openCashierOf(call.db(), call.user().companyId, call.user().userId);
    if (!id)
        throw notFound("Nenhum caixa aberto");
    auto row = call.db().prepare("SELECT created_at, start_amount FROM cashiers WHERE id = ?");
    row.bind(1, *id);
    row.step();
    call.json(200, Json{{"content", Json{{"id", *id},
                                         {"created_at", localIso(row.integer(0))},
                                         {"start_amount", moneyText(row.real(1))}}}});
}

// The amount comes from the JSON body, while closing reads its amounts from query parameters.
void open(Call& call) {
    double start = requiredNumber(call.body(), "start_amount");
    std::int64_t id =
        openCashier(call.db(), call.user().companyId, call.user().userId, start, nowMs());
    call.json(201, Json{{"content", positionJson(call.state, call.user().companyId, id)}});
}

// An absent parameter arrives as "", which parseNumber rejects, so any name passed here is
// effectively required.
double numberQuery(Call& call, const std::string& name) {
    auto value = parseNumber(call.query(name));
    if (!value)
        throw unprocessable("Parâmetro inválido: " + name);
    return *value;
}

// Closing takes no id: closeCashier works from the unit and the operator.
void close(Call& call) {
    double end = numberQuery(call, "end_amount");
    // An omitted deposit counts as 0, but a deposit that is present and malformed is refused
    // instead of being dropped.
    double deposit = call.query("deposit").empty() ? 0 : numberQuery(call, "deposit");
    closeCashier(call.db(), call.user().companyId, call.user().userId, end, deposit, nowMs());
    call.json(200, Json{{"content", true}});
}

// The body is read before the lookup, so an invalid body is refused even when the register does
// not exist.
void changeStart(Call& call) {
    std::int64_t id = call.pathId();
    double start = requiredNumber(call.body(), "start_amount");
    auto row = call.db().prepare("SELECT closed_at FROM cashiers WHERE id = ? AND company_id = ?");
    row.bind(1, id).bind(2, call.user().companyId);
    if (!row.step())
        throw notFound("Caixa não encontrado");
    // A non-null closed_at means the register has been closed, and a closed register's opening
    // amount cannot change.
    if (!row.isNull(0))
        throw unprocessable("O caixa está fechado");
    if (start < 0)
        throw unprocessable("Valor de abertura inválido");
    // The amount is stored rounded by roundCents; for example, 10.005 is kept to two decimal
    // places.
    call.db().run("UPDATE cashiers SET start_amount = ?, updated_at = ? WHERE id = ?",
                  {roundCents(start), nowMs(), id});
    call.json(200, Json{{"content", positionJson(call.state, call.user().companyId, id)}});
}

// Reopening takes no id and no body: reopenCashier picks the register from the unit and the
// operator, and returns its id.
void reopen(Call& call) {
    std::int64_t id = reopenCashier(call.db(), call.user().companyId, call.user().userId, nowMs());
    call.json(200, Json{{"content", positionJson(call.state, call.user().companyId, id)}});
}

// The caller's unit is passed together with the path id to positionJson.
void position(Call& call) {
    call.json(200,
              Json{{"content", positionJson(call.state, call.user().companyId, call.pathId())}});
}

void listRegisters(Call& call) {
    call.json(200, Json{{"content",
                         Json{{"cashier", cashierListJson(call.state, call.user().companyId)}}}});
}

// The description defaults to "", while the category and the amount must be present.
void postEntry(Call& call) {
    Json body = call.body();
    recordEntry(
        call.db(), call.user().companyId, call.user().userId, requiredInteger(body, "category_id"),
        optionalText(body, "description").value_or(""), requiredNumber(body, "amount"), nowMs());
    call.json(201, Json{{"content", true}});
}

void listRegisterEntries(Call& call) {
    call.json(200, Json{{"content",
                         cashierEntriesJson(call.state, call.user().companyId, call.pathId())}});
}

} // namespace

// The same path opens a register with POST and closes it with DELETE. Reopening is registered as a
// GET.
void addCashierRoutes(Router& router) {
    router.get("/private/v1/cashiers/check_cashier", Access::Signed, check);
    router.get("/private/v1/cashiers/reopen", Access::Signed, reopen);
    router.get("/private/v1/cashiers/list", Access::Signed, listRegisters);
    router.post("/private/v1/cashiers", Access::Signed, open);
    router.del("/private/v1/cashiers", Access::Signed, close);
    router.post("/private/v1/cashiers/entries", Access::Signed, postEntry);
    router.put(R"(/private/v1/cashiers/(\d+))", Access::Signed, changeStart);
    router.get(R"(/private/v1/cashiers/(\d+))", Access::Signed, position);
    router.get(R"(/private/v1/cashiers/(\d+)/entries)", Access::Signed, listRegisterEntries);
}

} // namespace pdv::sandbox
