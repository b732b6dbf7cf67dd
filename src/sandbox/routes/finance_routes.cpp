// Expense categories, the day's finance entries and the sales-per-professional report.
#include "sandbox/money.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/time_text.h"

#include <map>

namespace pdv::sandbox {

namespace {

using core::Json;

// Only the caller's unit's EXPENSE categories are listed, sorted by name and nested under
// content.categories.
void categories(Call& call) {
    auto row = call.db().prepare("SELECT id, name FROM categories WHERE company_id = ? "
                                 "AND kind = 'EXPENSE' ORDER BY name");
    row.bind(1, call.user().companyId);
    Json list = Json::array();
    while (row.step())
        list.push_back(Json{{"id", row.integer(0)}, {"name", row.text(1)}});
    call.json(200, Json{{"content", Json{{"categories", std::move(list)}}}});
}

// A half-open span in the stored time unit: from is included and until is excluded.
struct DayRange {
    std::int64_t from;
    std::int64_t until;
};

// Both days are required. until is the start of the day after end_date, so the end day is
// included. For example, start_date and end_date on the same day cover exactly that one day.
DayRange dayRange(Call& call) {
    auto start = parseQueryDay(call.query("start_date"));
    auto end = parseQueryDay(call.query("end_date"));
    if (!start || !end)
        throw unprocessable("Informe start_date e end_date");
    return {*start, localDayStartOffset(*end, 1)};
}

void listEntries(Call& call) {
    DayRange range = dayRange(call);
    // Entries with deleted_at set are left out, which includes those of cancelled sales. The inner
    // join also drops entries whose creator has no users row. Ordering by created_at and then id
    // keeps entries made in the same instant in a stable order.
    auto row = call.db().prepare(
        "SELECT e.id, e.company_id, e.category_id, e.created_by_id, e.cashier_id, "
        "e.payment_method_id, e.relatable_id, e.amount, e.description, e.status, e.operation, "
        "u.name, e.relatable_type, e.created_at, e.updated_at, u.email FROM entries e "
        "JOIN users u ON u.id = e.created_by_id WHERE e.company_id = ? AND e.deleted_at IS NULL "
        "AND e.created_at >= ? AND e.created_at < ? ORDER BY e.created_at, e.id");
    row.bind(1, call.user().companyId).bind(2, range.from).bind(3, range.until);
    // Maps a nullable integer column to JSON null or its number.
    auto optional = [&](int column) {
        return row.isNull(column) ? Json(nullptr) : Json(row.integer(column));
    };
    Json list = Json::array();
    while (row.step()) {
        Json entry = Json::object();
        entry["id"] = row.integer(0);
        // The unit is the entry's company_id column.
        entry["unit_id"] = row.integer(1);
        entry["category_id"] = row.integer(2);
        entry["created_by_id"] = row.integer(3);
        entry["cashier_id"] = optional(4);
        entry["payment_metod_id"] = optional(5);
        entry["relatable_id"] = optional(6);
        // Adding 0.0 turns a rounded -0.0 into 0.0, so a tiny negative amount is never sent as -0.
        entry["amount"] = roundCents(row.real(7)) + 0.0;
        entry["description"] = row.isNull(8) ? Json(nullptr) : Json(row.text(8));
        entry["status"] = row.text(9);
        entry["operation"] = row.text(10);
        entry["created_by_name"] = row.text(11);
        entry["relatable_type"] = row.isNull(12) ? Json(nullptr) : Json(row.text(12));
        entry["created_at"] = localIso(row.integer(13));
        entry["updated_at"] = localIso(row.integer(14));
        // There is no separate due column, so due_date is the local date of created_at.
        entry["due_date"] = localDate(row.integer(13));
        // Always null here, because the query excludes deleted entries.
        entry["deleted_at"] = nullptr;
        entry["created_by"] =
            Json{{"id", row.integer(3)}, {"name", row.text(11)}, {"email", row.text(15)}};
        list.push_back(std::move(entry));
    }
    call.json(200, Json{{"content", Json{{"entries", std::move(list)}}}});
}

// The running totals of one user: the count of sales, the product and service line subtotals, and
// the net paid per payment-method id.
struct ProfessionalRow {
    std::string name;
    std::int64_t sales = 0;
    double products = 0;
    double services = 0;
    std::map<std::int64_t, double> byMethod;
};

// One row per user of the unit with the PROFESSIONAL profile or with sales in the span. Combo
// lines count as products when one of their components is a product, as services otherwise.
// "payments" is positional: [0] the row's total, then one amount per payment method in the
// order of the payment-method list.
void salesPerProfessional(Call& call) {
    DayRange range = dayRange(call);
    Database& db = call.db();
    std::int64_t unit = call.user().companyId;
    // rows is keyed by user id. order fixes the output: PROFESSIONAL users in name order first,
    // then any other salesman in the order their sales are read.
    std::map<std::int64_t, ProfessionalRow> rows;
    std::vector<std::int64_t> order;
    auto people = db.prepare("SELECT u.id, u.name, u.profile FROM users u JOIN user_companies uc "
                             "ON uc.user_id = u.id WHERE uc.company_id = ? ORDER BY u.name");
    people.bind(1, unit);
    // Every user linked to the unit gets a name, but only PROFESSIONAL users are put in order
    // here.
    while (people.step()) {
        rows[people.integer(0)].name = people.text(1);
        if (people.text(2) == "PROFESSIONAL")
            order.push_back(people.integer(0));
    }
    // Sales with status DELETED are skipped. The ids are collected before any per-sale query is
    // prepared, so those queries run after this statement is exhausted.
    auto sales = db.prepare("SELECT id, salesman_id FROM sales WHERE company_id = ? AND "
                            "status <> 'DELETED' AND created_at >= ? AND created_at < ?");
    sales.bind(1, unit).bind(2, range.from).bind(3, range.until);
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    while (sales.step())
        found.emplace_back(sales.integer(0), sales.integer(1));
    for (auto [saleId, salesman] : found) {
        // A salesman with no link to the unit still gets a row, with an empty name.
        auto& row = rows[salesman];
        if (std::ranges::find(order, salesman) == order.end())
            order.push_back(salesman);
        ++row.sales;
        // Only top-level lines are summed, so a combo is counted once through its own subtotal and
        // not again through its components. The subquery counts the combo's Product components.
        auto lines =
            db.prepare("SELECT l.item_type, l.subtotal, (SELECT COUNT(*) FROM sale_items c WHERE "
                       "c.parent_line_id = l.id AND c.item_type = 'Product') FROM sale_items l "
                       "WHERE l.sale_id = ? AND l.parent_line_id IS NULL");
        lines.bind(1, saleId);
        while (lines.step()) {
            // A Combo with at least one Product component counts as product, and a Combo with only
            // non-product components counts as service. Any other non-Product type, such as
            // Service, counts as service.
            bool product =
                lines.text(0) == "Product" || (lines.text(0) == "Combo" && lines.integer(2) > 0);
            (product ? row.products : row.services) += lines.real(1);
        }
        // net_amount is used, so change kept from cash is excluded. The per-method totals can
        // therefore differ from the products-plus-services total.
        auto payments =
            db.prepare("SELECT payment_method_id, net_amount FROM sale_payments WHERE sale_id = ?");
        payments.bind(1, saleId);
        while (payments.step())
            row.byMethod[payments.integer(0)] += payments.real(1);
    }
    // The methods are read once, ordered by position and then id. This order gives each method's
    // slot after Total in every row's payments.
    std::vector<std::pair<std::int64_t, std::string>> methods;
    auto methodRows = db.prepare(
        "SELECT id, name FROM payment_methods WHERE company_id = ? ORDER BY position, id");
    methodRows.bind(1, unit);
    while (methodRows.step())
        methods.emplace_back(methodRows.integer(0), methodRows.text(1));
    Json list = Json::array();
    for (auto id : order) {
        const auto& row = rows[id];
        // The total comes from line subtotals, not payments. For example, products 30.00 and
        // services 19.99 give 49.99.
        double total = roundCents(row.products + row.services);
        Json payments = Json::array({Json{{"name", "Total"}, {"total", total + 0.0}}});
        for (auto [method, name] : methods) {
            // A method the row never received is still listed, with total 0.
            auto found = row.byMethod.find(method);
            payments.push_back(Json{
                {"company_payment_method_id", method},
                {"name", name},
                {"total", roundCents(found == row.byMethod.end() ? 0.0 : found->second) + 0.0}});
        }
        list.push_back(Json{{"sales_count", row.sales},
                            {"services_total", roundCents(row.services) + 0.0},
                            {"products_total", roundCents(row.products) + 0.0},
                            {"products_services_total", total + 0.0},
                            {"professional_name", row.name},
                            {"payments", std::move(payments)}});
    }
    // Unlike the other routes, this reply is not nested under content.
    call.json(200, Json{{"professionals", std::move(list)}});
}

} // namespace

void addFinanceRoutes(Router& router) {
    router.get("/private/v1/categories/list", Access::Signed, categories);
    router.get("/private/v1/entries/list", Access::Signed, listEntries);
    router.get("/reports/sales_per_professional", Access::Signed, salesPerProfessional);
}

} // namespace pdv::sandbox
