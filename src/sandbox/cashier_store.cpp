/*
 * Manages cash registers per unit and operator: opening, closing, reopening, recording manual
 * entries, and building JSON for a register's position, the unit's register list and a register's
 * entries. Closing and recording an entry act on the register that openCashierOf finds for the
 * operator, not on an id from the caller. positionJson gathers figures with positionInputs, totals
 * them with computePosition and formats amounts with moneyText. Soft-deleted entries and sales
 * with status DELETED are left out of every sum.
 */
#include "sandbox/cashier_store.h"

#include "sandbox/http_error.h"
#include "sandbox/money.h"
#include "sandbox/people_view.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// Guards the read functions: a register id from another unit fails with notFound, just like an
// unknown id.
void requireCashierOfUnit(Database& db, std::int64_t companyId, std::int64_t cashierId) {
    auto row = db.prepare("SELECT 1 FROM cashiers WHERE id = ? AND company_id = ?");
    row.bind(1, cashierId).bind(2, companyId);
    if (!row.step())
        throw notFound("Caixa não encontrado");
}

// Sums the live entries of one category kind: EXPENSE, PICKUP or COMPLEMENT. COALESCE makes a
// register with no such entries give 0 rather than null.
double entrySum(Database& db, std::int64_t cashierId, const char* kind) {
    auto row = db.prepare("SELECT COALESCE(SUM(e.amount), 0) FROM entries e "
                          "JOIN categories c ON c.id = e.category_id "
                          "WHERE e.cashier_id = ? AND c.kind = ? AND e.deleted_at IS NULL");
    row.bind(1, cashierId).bind(2, std::string(kind));
    row.step();
    return roundCents(row.real(0));
}

// Builds the object with id, full name and short name that is used for opened_by and closed_by.
Json userWithAbbr(Database& db, std::int64_t userId) {
    auto row = db.prepare("SELECT name, abbr_name FROM users WHERE id = ?");
    row.bind(1, userId);
    row.step();
    return Json{{"id", userId}, {"name", row.text(0)}, {"abbr_name", row.text(1)}};
}

// A null column becomes JSON null, so an open register shows null end_amount and deposit rather
// than a zero amount.
Json moneyOrNull(Statement& row, int column) {
    return row.isNull(column) ? Json(nullptr) : Json(moneyText(row.real(column)));
}

} // namespace

// Only registers with no closed_at count. If several match, the highest id wins.
std::optional<std::int64_t> openCashierOf(Database& db, std::int64_t companyId,
                                          std::int64_t userId) {
    auto row = db.prepare("SELECT id FROM cashiers WHERE company_id = ? AND opened_by_id = ? "
                          "AND closed_at IS NULL ORDER BY id DESC LIMIT 1");
    row.bind(1, companyId).bind(2, userId);
    if (!row.step())
        return std::nullopt;
    return row.integer(0);
}

std::int64_t openCashier(Database& db, std::int64_t companyId, std::int64_t userId,
                         double startAmount, std::int64_t now) {
    // An operator who already has an open register in this unit is refused. This keeps at most one
    // open register per operator and unit.
    if (openCashierOf(db, companyId, userId))
        throw unprocessable("Já existe um caixa aberto para este operador");
    // Zero is allowed; only a negative amount is refused. The stored amount is rounded to cents.
    if (startAmount < 0)
        throw unprocessable("Valor de abertura inválido");
    db.run("INSERT INTO cashiers (company_id, opened_by_id, start_amount, created_at, updated_at) "
           "VALUES (?, ?, ?, ?, ?)",
           {companyId, userId, roundCents(startAmount), now, now});
    return db.lastInsertId();
}

void closeCashier(Database& db, std::int64_t companyId, std::int64_t userId, double endAmount,
                  double deposit, std::int64_t now) {
    // The register to close is found from the operator, not passed in.
    auto id = openCashierOf(db, companyId, userId);
    if (!id)
        throw unprocessable("Nenhum caixa aberto");
    // A negative value in either amount refuses the whole close. Both amounts are rounded to cents
    // before they are stored.
    if (endAmount < 0 || deposit < 0)
        throw unprocessable("Valores de fechamento inválidos");
    db.run("UPDATE cashiers SET closed_at = ?, closed_by_id = ?, end_amount = ?, deposit = ?, "
           "updated_at = ? WHERE id = ?",
           {now, userId, roundCents(endAmount), roundCents(deposit), now, *id});
}

// Picks the most recently closed register, with id breaking ties, and clears every closing field.
// Clearing closed_at is what lets openCashierOf find it again.
std::int64_t reopenCashier(Database& db, std::int64_t companyId, std::int64_t userId,
                           std::int64_t now) {
    if (openCashierOf(db, companyId, userId))
        throw unprocessable("Já existe um caixa aberto para este operador");
    auto row = db.prepare("SELECT id FROM cashiers WHERE company_id = ? AND opened_by_id = ? "
                          "AND closed_at IS NOT NULL ORDER BY closed_at DESC, id DESC LIMIT 1");
    row.bind(1, companyId).bind(2, userId);
    if (!row.step())
        throw unprocessable("Nenhum caixa fechado para reabrir");
    std::int64_t id = row.integer(0);
    db.run("UPDATE cashiers SET closed_at = NULL, closed_by_id = NULL, end_amount = NULL, "
           "deposit = NULL, updated_at = ? WHERE id = ?",
           {now, id});
    return id;
}

// The checks run in order: open register, then category, then amount. An operator with no open
// register therefore gets that refusal whatever else is wrong.
void recordEntry(Database& db, std::int64_t companyId, std::int64_t userId, std::int64_t categoryId,
                 const std::string& description, double amount, std::int64_t now) {
    auto cashier = openCashierOf(db, companyId, userId);
    if (!cashier)
        throw unprocessable("Nenhum caixa aberto");
    auto category =
        db.prepare("SELECT kind, operation FROM categories WHERE id = ? AND company_id = ?");
    category.bind(1, categoryId).bind(2, companyId);
    // The category must belong to the unit, and categories of kind SALE are refused here.
    if (!category.step() || category.text(0) == "SALE")
        throw unprocessable("Categoria inválida");
    // Written as !(amount > 0) so that NaN is refused as well as zero and negative amounts.
    if (!(amount > 0))
        throw unprocessable("Valor inválido");
    // The entry's operation is copied from the category, so the caller cannot choose it.
    std::string operation = category.text(1);
    // The entry is tied to the unit's first payment method with sefaz_id '01', by position. When
    // the unit has no such method, payment_method_id is stored as null.
    auto cash =
        db.prepare("SELECT id FROM payment_methods WHERE company_id = ? AND sefaz_id = '01' "
                   "ORDER BY position LIMIT 1");
    cash.bind(1, companyId);
    SqlValue method = cash.step() ? SqlValue(cash.integer(0)) : SqlValue(nullptr);
    db.run("INSERT INTO entries (company_id, cashier_id, category_id, payment_method_id, "
           "created_by_id, description, amount, operation, status, created_at, updated_at) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'PAID', ?, ?)",
           {companyId, *cashier, categoryId, method, userId, description, roundCents(amount),
            operation, now, now});
}

// Gathers one register's raw figures: its start amount, its net sales per payment method in method
// position order, and the three entry sums. A method with no payments on this register does not
// appear, because the rows come only from sale_payments.
PositionInputs positionInputs(Database& db, std::int64_t cashierId) {
    PositionInputs inputs;
    auto start = db.prepare("SELECT start_amount FROM cashiers WHERE id = ?");
    start.bind(1, cashierId);
    start.step();
    inputs.startAmount = start.real(0);
    auto row = db.prepare(
        "SELECT m.id, m.name, SUM(p.net_amount), COUNT(*) FROM sale_payments p "
        "JOIN sales s ON s.id = p.sale_id JOIN payment_methods m ON m.id = p.payment_method_id "
        "WHERE s.cashier_id = ? AND s.status <> 'DELETED' GROUP BY m.id ORDER BY m.position");
    row.bind(1, cashierId);
    // Each method total is rounded to cents here, and computePosition rounds again when it sums
    // them.
    while (row.step())
        inputs.payments.push_back({row.integer(0), row.text(1), roundCents(row.real(2)),
                                   static_cast<int>(row.integer(3))});
    inputs.expenses = entrySum(db, cashierId, "EXPENSE");
    inputs.withdrawals = entrySum(db, cashierId, "PICKUP");
    inputs.topUps = entrySum(db, cashierId, "COMPLEMENT");
    return inputs;
}

// The unit check runs first, so nothing is computed for a register of another unit. Money fields
// are sent as moneyText strings, except total, which is the rounded number from computePosition.
Json positionJson(SandboxState& state, std::int64_t companyId, std::int64_t cashierId) {
    requireCashierOfUnit(state.db, companyId, cashierId);
    PositionInputs inputs = positionInputs(state.db, cashierId);
    PositionFigures figures = computePosition(inputs);
    auto row = state.db.prepare("SELECT opened_by_id, end_amount, deposit, note, created_at, "
                                "updated_at, closed_at FROM cashiers WHERE id = ?");
    row.bind(1, cashierId);
    row.step();
    Json payments = Json::array();
    for (const auto& payment : inputs.payments)
        payments.push_back(Json{{"company_payment_method_id", payment.methodId},
                                {"name", payment.name},
                                {"total", moneyText(payment.total)},
                                {"quantity", payment.count}});
    Json position = Json::object();
    position["id"] = cashierId;
    position["outgoing"] = moneyText(inputs.expenses);
    position["pickup"] = moneyText(inputs.withdrawals);
    position["complement"] = moneyText(inputs.topUps);
    position["start_amount"] = moneyText(inputs.startAmount);
    position["opened_by"] = userWithAbbr(state.db, row.integer(0));
    // total stays a number, unlike the other amounts.
    position["total"] = figures.salesTotal;
    position["end_amount"] = moneyOrNull(row, 1);
    position["deposit"] = moneyOrNull(row, 2);
    position["note"] = row.isNull(3) ? Json(nullptr) : Json(row.text(3));
    position["created_at"] = localIso(row.integer(4));
    position["updated_at"] = localIso(row.integer(5));
    position["closed_at"] = row.isNull(6) ? Json(nullptr) : Json(localIso(row.integer(6)));
    position["closing"] = moneyText(figures.closing);
    position["payments"] = std::move(payments);
    return position;
}

// Lists all of the unit's registers, newest first. The sales total comes from a correlated
// subquery that skips DELETED sales and gives 0 for a register with no sales.
Json cashierListJson(SandboxState& state, std::int64_t companyId) {
    auto row =
        state.db.prepare("SELECT c.id, c.created_at, c.updated_at, c.start_amount, c.opened_by_id, "
                         "c.closed_by_id, c.end_amount, "
                         "(SELECT COALESCE(SUM(total), 0) FROM sales s WHERE s.cashier_id = c.id "
                         " AND s.status <> 'DELETED') FROM cashiers c WHERE c.company_id = ? "
                         "ORDER BY c.created_at DESC, c.id DESC");
    row.bind(1, companyId);
    Json list = Json::array();
    while (row.step()) {
        Json cashier = Json::object();
        cashier["id"] = row.integer(0);
        cashier["created_at"] = localIso(row.integer(1));
        cashier["updated_at"] = localIso(row.integer(2));
        cashier["start_amount"] = moneyText(row.real(3));
        cashier["total_amount"] = moneyText(row.real(7));
        Json opened = userWithAbbr(state.db, row.integer(4));
        // The list shows only the id and short name of each user, so the full name is dropped.
        opened.erase("name");
        cashier["opened_by"] = opened;
        // closed_by is left out entirely, not set to null, while the register is open.
        if (!row.isNull(5)) {
            Json closed = userWithAbbr(state.db, row.integer(5));
            closed.erase("name");
            cashier["closed_by"] = closed;
        }
        cashier["end_amount"] = moneyOrNull(row, 6);
        list.push_back(std::move(cashier));
    }
    return list;
}

// Lists a register's live entries, oldest first, with ids breaking ties. The LEFT JOIN keeps
// entries that have no payment method.
Json cashierEntriesJson(SandboxState& state, std::int64_t companyId, std::int64_t cashierId) {
    requireCashierOfUnit(state.db, companyId, cashierId);
    auto row = state.db.prepare(
        "SELECT e.id, e.relatable_type, e.relatable_id, c.id, c.name, m.id, m.name, u.id, "
        "u.name, e.description, e.operation, e.amount, e.created_at FROM entries e "
        "JOIN categories c ON c.id = e.category_id JOIN users u ON u.id = e.created_by_id "
        "LEFT JOIN payment_methods m ON m.id = e.payment_method_id "
        "WHERE e.cashier_id = ? AND e.deleted_at IS NULL ORDER BY e.created_at, e.id");
    row.bind(1, cashierId);
    Json list = Json::array();
    while (row.step()) {
        Json entry = Json::object();
        entry["id"] = row.integer(0);
        // sale_id is set only when the entry is linked to a Sale. Entries linked to other types,
        // and unlinked entries, give null.
        entry["sale_id"] =
            !row.isNull(1) && row.text(1) == "Sale" ? Json(row.integer(2)) : Json(nullptr);
        entry["category"] = Json{{"id", row.integer(3)}, {"name", row.text(4)}};
        if (!row.isNull(5))
            entry["company_payment_method"] = Json{{"id", row.integer(5)}, {"name", row.text(6)}};
        entry["created_by"] = Json{{"id", row.integer(7)}, {"name", row.text(8)}};
        // A null description is sent as empty text.
        entry["description"] = row.isNull(9) ? Json("") : Json(row.text(9));
        entry["operation"] = row.text(10);
        // amount is sent as a number; adding 0.0 turns a rounded -0.0 into 0.0.
        entry["amount"] = roundCents(row.real(11)) + 0.0;
        entry["created_at"] = localIso(row.integer(12));
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace pdv::sandbox
