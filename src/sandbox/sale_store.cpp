/*
 * Turns a posted sale body into SaleInput and validates it against the unit's cashier, salesman,
 * customer, items and payment methods. It then writes the sale, its lines, its payments and one
 * finance entry per payment, lowering product stock. cancelSale reverses this: it marks the sale
 * and its entries cancelled and returns stock. saleJson and findSales read sales back in the shape
 * the routes answer. Money is rounded to cents when written, and kTolerance absorbs small
 * differences in client sums.
 */
#include "sandbox/sale_store.h"

#include "sandbox/catalogue_view.h"
#include "sandbox/http_error.h"
#include "sandbox/money.h"
#include "sandbox/people_view.h"
#include "sandbox/request_fields.h"
#include "sandbox/time_text.h"

#include <cstdio>
#include <limits>

namespace pdv::sandbox {

namespace {

using core::Json;

// This is a little over one cent. For example, subtotal 30.01 with total 30.00 passes (0.01),
// while total 29.98 fails (0.03).
constexpr double kTolerance = 0.011; // the client adds unrounded reals

// price and discount default to 0, and subtotal defaults to qty*price - discount. For example, qty
// 2, price 5.5 and discount 1 give 10. Components are read only on top-level lines, so a
// component's own children_attributes are ignored.
SaleLineInput lineFromJson(const Json& json, bool child) {
    if (!json.is_object())
        throw unprocessable("Cada item da venda deve ser um objeto");
    SaleLineInput line;
    line.itemType = requiredText(json, "item_type");
    line.itemId = requiredInteger(json, "item_id");
    line.price = optionalNumber(json, "price").value_or(0);
    line.qty = requiredNumber(json, "qty");
    line.discount = optionalNumber(json, "discount").value_or(0);
    line.subtotal =
        optionalNumber(json, "subtotal").value_or(line.qty * line.price - line.discount);
    // An absent or null children_attributes means the line has no components.
    if (!child && json.contains("children_attributes") && !json["children_attributes"].is_null()) {
        for (const auto& part : requiredArray(json, "children_attributes"))
            line.children.push_back(lineFromJson(part, true));
    }
    return line;
}

// An absent or null value gives 0, and a string that parseInteger rejects, such as " ", also gives
// 0. An unsigned number above INT_MAX, a signed one outside int, or a text number outside int is
// refused. Floats, booleans and other types are refused too. "-1" passes here, and validate judges
// it only for sefaz 03.
int parcelsFrom(const Json& payment) {
    if (!payment.contains("parcels") || payment["parcels"].is_null())
        return 0;
    const auto& value = payment["parcels"];
    std::optional<std::int64_t> count;
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            count = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer())
        count = value.get<std::int64_t>();
    else if (value.is_string()) {
        count = parseInteger(value.get<std::string>());
        if (!count)
            return 0; // " " for methods without instalments
    } else
        throw unprocessable("Campo parcels deve ser um texto");
    // A count that does not fit is refused, never wrapped into one that does.
    if (!count || *count < std::numeric_limits<int>::min() ||
        *count > std::numeric_limits<int>::max())
        throw unprocessable("Parcelas inválidas");
    return static_cast<int>(*count);
}

// The code treats sefaz "01" as cash and "03" and "04" as card, and only "03" carries parcels.
struct MethodInfo {
    std::string name;
    std::string sefaz;
};

std::optional<MethodInfo> methodOf(Database& db, std::int64_t companyId, std::int64_t id) {
    auto row =
        db.prepare("SELECT name, sefaz_id FROM payment_methods WHERE id = ? AND company_id = ?");
    row.bind(1, id).bind(2, companyId);
    if (!row.step())
        return std::nullopt;
    return MethodInfo{row.text(0), row.text(1)};
}

// Runs a query with two bound integers and is true when it yields a row.
bool exists(Database& db, const char* sql, std::int64_t a, std::int64_t b) {
    auto row = db.prepare(sql);
    row.bind(1, a).bind(2, b);
    return row.step();
}

// The item must exist in the unit, not be a Material, and match the posted item_type. !(qty > 0)
// also refuses NaN. The discount may exceed qty*price only by the tolerance: with qty 2 and price
// 5, 10.01 passes and 10.02 fails.
CatalogueItem checkedItem(Database& db, std::int64_t companyId, const SaleLineInput& line) {
    auto item = loadItem(db, companyId, line.itemId);
    if (!item || item->type == "Material" || item->type != line.itemType)
        throw unprocessable("Item " + std::to_string(line.itemId) + " não encontrado");
    if (!(line.qty > 0))
        throw unprocessable("Quantidade inválida para " + item->name);
    if (line.price < 0 || line.discount < 0 || line.discount > line.qty * line.price + kTolerance)
        throw unprocessable("Valores inválidos para " + item->name);
    return *item;
}

// The checks run in order and stop at the first failure. recordSale calls this before any write,
// so a refused sale leaves nothing stored.
void validate(Database& db, std::int64_t companyId, const SaleInput& input) {
    auto cashier = db.prepare("SELECT closed_at FROM cashiers WHERE id = ? AND company_id = ?");
    cashier.bind(1, input.cashierId).bind(2, companyId);
    if (!cashier.step())
        throw unprocessable("Caixa não encontrado");
    if (!cashier.isNull(0))
        throw unprocessable("O caixa está fechado");
    if (!exists(db, "SELECT 1 FROM user_companies WHERE user_id = ? AND company_id = ?",
                input.salesmanId, companyId))
        throw unprocessable("Vendedor não encontrado");
    if (input.customerId && !exists(db, "SELECT 1 FROM customers WHERE id = ? AND company_id = ?",
                                    *input.customerId, companyId))
        throw unprocessable("Cliente não encontrado");
    if (input.lines.empty())
        throw unprocessable("A venda não tem itens");
    if (input.payments.empty())
        throw unprocessable("A venda não tem pagamentos");
    // A negative total is refused even when it equals subtotal minus discount.
    if (std::abs(input.total - (input.subtotal - input.discount)) > kTolerance || input.total < 0)
        throw unprocessable("Total diferente de subtotal menos desconto");
    for (const auto& line : input.lines) {
        checkedItem(db, companyId, line);
        for (const auto& child : line.children)
            checkedItem(db, companyId, child);
    }
    for (const auto& payment : input.payments) {
        auto method = methodOf(db, companyId, payment.methodId);
        if (!method)
            throw unprocessable("Forma de pagamento não encontrada");
        if (!(payment.amount > 0))
            throw unprocessable("Valor de pagamento inválido");
        // Only sefaz 03 needs 1 to 12 parcels, and other methods' parcels are stored as 0.
        if (method->sefaz == "03" && (payment.parcels < 1 || payment.parcels > 12))
            throw unprocessable("Parcelas inválidas");
        if (payment.cardBrandId) {
            // The brand is looked up by id alone, not per unit.
            auto brand = db.prepare("SELECT 1 FROM card_flags WHERE id = ?");
            brand.bind(1, *payment.cardBrandId);
            if (!brand.step())
                throw unprocessable("Bandeira não encontrada");
        }
        if (payment.nsu && payment.nsu->size() > 40)
            throw unprocessable("NSU inválido");
    }
}

std::string unitOf(const CatalogueItem& item) {
    return item.unitId;
}

// parent is empty for a top-level line and holds the line id for a component. price, discount and
// subtotal are rounded, while qty is stored as posted. Fiscal fields are copied from the catalogue
// item at sale time. The returned id becomes the parent of the line's components.
std::int64_t insertLine(Database& db, std::int64_t saleId, std::optional<std::int64_t> parent,
                        const SaleLineInput& line, const CatalogueItem& item, int position) {
    auto text = [](const std::optional<std::string>& value) {
        return value ? SqlValue(*value) : SqlValue(nullptr);
    };
    db.run("INSERT INTO sale_items (sale_id, parent_line_id, item_id, item_type, item_name, "
           "price, qty, discount, subtotal, measurement_id, ncm, cfop, csosn, pis, cofins, "
           "origin, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {saleId, parent ? SqlValue(*parent) : SqlValue(nullptr), line.itemId, item.type,
            item.name, roundCents(line.price), line.qty, roundCents(line.discount),
            roundCents(line.subtotal), unitOf(item), text(item.ncm), text(item.cfop),
            text(item.csosn), text(item.pis), text(item.cofins), item.origin,
            std::int64_t{position}});
    return db.lastInsertId();
}

// Only Products whose available is not NULL change, so services, combos, materials and untracked
// products keep their stock. A negative delta sells, and a positive one returns stock.
void moveStock(Database& db, std::int64_t itemId, double delta) {
    db.run("UPDATE items SET available = available + ? WHERE id = ? AND type = 'Product' "
           "AND available IS NOT NULL",
           {delta, itemId});
}

// Keeps the id's last six digits, zero-padded. For example, 42 → "000042" and 1234567 → "234567".
std::string nsuFor(std::int64_t paymentId) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06lld", static_cast<long long>(paymentId % 1000000));
    return buffer;
}

// Takes the first SALE category row of the unit. A unit without one raises runtime_error, not an
// HTTP error.
std::int64_t saleCategory(Database& db, std::int64_t companyId) {
    auto row = db.prepare("SELECT id FROM categories WHERE company_id = ? AND kind = 'SALE'");
    row.bind(1, companyId);
    if (!row.step())
        throw std::runtime_error("unit without a sales category");
    return row.integer(0);
}

Json textOrNull(Statement& row, int column) {
    return row.isNull(column) ? Json(nullptr) : Json(row.text(column));
}

// Component lines send csosn as a number. Text that parseInteger rejects becomes null.
Json csosnNumber(Statement& row, int column) {
    if (row.isNull(column))
        return nullptr;
    auto value = parseInteger(row.text(column));
    return value ? Json(*value) : Json(nullptr);
}

// Top-level lines and components differ in key names and types: components use pis_cst_id,
// cofins_cst_id and cfop_id, a numeric csosn_id, and origin_id as text. Components are set aside
// and attached to their parent's items only after all rows are read, and a component whose parent
// is not among the lines is dropped.
Json linesJson(Database& db, std::int64_t saleId) {
    auto row = db.prepare(
        "SELECT id, parent_line_id, item_id, item_type, item_name, price, qty, discount, "
        "subtotal, measurement_id, ncm, cfop, csosn, pis, cofins, origin FROM sale_items "
        "WHERE sale_id = ? ORDER BY position, id");
    row.bind(1, saleId);
    Json lines = Json::array();
    std::vector<std::pair<std::int64_t, Json>> children;
    while (row.step()) {
        Json line = Json::object();
        line["id"] = row.integer(0);
        line["item_id"] = row.integer(2);
        line["used_points"] = 0;
        line["parent_id"] = row.isNull(1) ? Json(nullptr) : Json(row.integer(1));
        if (row.isNull(1)) {
            line["origin_id"] = row.integer(15);
            line["item_type"] = row.text(3);
            line["item_name"] = row.text(4);
            line["discount_reason"] = nullptr;
            line["measurement_id"] = row.text(9);
            line["csosn_id"] = textOrNull(row, 12);
            line["pis_id"] = textOrNull(row, 13);
            line["cofins_id"] = textOrNull(row, 14);
            line["ncm_id"] = textOrNull(row, 10);
            line["cfop"] = textOrNull(row, 11);
        } else {
            line["csosn_id"] = csosnNumber(row, 12);
            line["item_type"] = row.text(3);
            line["item_name"] = row.text(4);
            line["discount_reason"] = nullptr;
            line["measurement_id"] = row.text(9);
            line["pis_cst_id"] = textOrNull(row, 13);
            line["cofins_cst_id"] = textOrNull(row, 14);
            line["ncm_id"] = textOrNull(row, 10);
            line["cfop_id"] = textOrNull(row, 11);
            line["origin_id"] = std::to_string(row.integer(15));
        }
        line["price"] = moneyText(row.real(5));
        line["discount"] = moneyText(row.real(7));
        line["qty"] = quantityText(row.real(6));
        line["subtotal"] = moneyText(row.real(8));
        if (row.isNull(1)) {
            line["items"] = Json::array();
            lines.push_back(std::move(line));
        } else {
            children.emplace_back(row.integer(1), std::move(line));
        }
    }
    // Each component is matched by scanning all top-level lines for its parent id.
    for (auto& [parent, child] : children)
        for (auto& line : lines)
            if (line["id"] == parent)
                line["items"].push_back(std::move(child));
    return lines;
}

// Payments come back in posted order. amount is the gross amount, not net_amount. A payment whose
// method row is gone is dropped by the inner join, and a missing brand gives a null name.
Json paymentsJson(Database& db, std::int64_t saleId) {
    auto row = db.prepare(
        "SELECT p.id, p.parcels, p.amount, p.payment_method_id, m.name, p.nsu, m.sefaz_id, "
        "p.card_brand_id, f.name FROM sale_payments p "
        "JOIN payment_methods m ON m.id = p.payment_method_id "
        "LEFT JOIN card_flags f ON f.id = p.card_brand_id "
        "WHERE p.sale_id = ? ORDER BY p.position, p.id");
    row.bind(1, saleId);
    Json payments = Json::array();
    while (row.step())
        payments.push_back(
            Json{{"id", row.integer(0)},
                 {"parcels", row.integer(1)},
                 {"amount", moneyText(row.real(2))},
                 {"company_payment_method_id", row.integer(3)},
                 {"payment_method_name", row.text(4)},
                 {"nsu", row.text(5)},
                 {"payment_method_sefaz_id", row.text(6)},
                 {"card_brand_id", row.isNull(7) ? Json(nullptr) : Json(row.integer(7))},
                 {"card_brand_name", textOrNull(row, 8)}});
    return payments;
}

// The customer is looked up by id alone, and an id with no row gives null.
Json customerRef(Database& db, std::optional<std::int64_t> customerId) {
    if (!customerId)
        return nullptr;
    auto row = db.prepare(
        "SELECT id, short_name, full_name, federal_tax_id, email FROM customers WHERE id = ?");
    row.bind(1, *customerId);
    if (!row.step())
        return nullptr;
    return Json{{"id", row.integer(0)},
                {"short_name", row.text(1)},
                {"full_name", textOrNull(row, 2)},
                {"federal_tax_id", textOrNull(row, 3)},
                {"email", textOrNull(row, 4)}};
}

} // namespace

// change is paid minus total, and it is taken from cash payments from the last one backwards. Any
// change left after the cash is taken from the last payment, floored at 0. For example, total 50
// with card 30 and cash 40 gives change 20, so cash becomes 20 and card stays 30. isCash must
// match amounts in length.
std::vector<double> netPaymentAmounts(double total, const std::vector<double>& amounts,
                                      const std::vector<bool>& isCash) {
    std::vector<double> net = amounts;
    double paid = 0;
    for (double amount : amounts)
        paid += amount;
    double change = roundCents(paid - total);
    // An exact or short payment, or no payments at all, leaves the amounts unchanged.
    if (change <= 0 || net.empty())
        return net;
    for (std::size_t i = net.size(); i-- > 0 && change > 0;) {
        if (!isCash[i])
            continue;
        double taken = std::min(net[i], change);
        net[i] = roundCents(net[i] - taken);
        change = roundCents(change - taken);
    }
    // For example, total 10 with cash 5 then card 20 gives change 15. The cash goes to 0, and the
    // card takes the other 10, leaving 10.
    if (change > 0)
        net.back() = roundCents(std::max(0.0, net.back() - change));
    return net;
}

// Only the body's shape is checked here: total, subtotal, cashier_id, salesman_id, sale_items and
// sale_payments are required, and discount defaults to 0. Database checks are left to validate.
SaleInput saleInputFromJson(const Json& body) {
    SaleInput input;
    input.customerId = optionalInteger(body, "customer_id");
    input.total = requiredNumber(body, "total");
    input.subtotal = requiredNumber(body, "subtotal");
    input.discount = optionalNumber(body, "discount").value_or(0);
    input.cashierId = requiredInteger(body, "cashier_id");
    input.salesmanId = requiredInteger(body, "salesman_id");
    for (const auto& line : requiredArray(body, "sale_items"))
        input.lines.push_back(lineFromJson(line, false));
    for (const auto& payment : requiredArray(body, "sale_payments")) {
        if (!payment.is_object())
            throw unprocessable("Cada pagamento deve ser um objeto");
        // The fields follow the payment struct's order: method, amount, parcels, brand, nsu.
        input.payments.push_back({requiredInteger(payment, "company_payment_method_id"),
                                  requiredNumber(payment, "amount"), parcelsFrom(payment),
                                  optionalInteger(payment, "card_brand_id"),
                                  optionalText(payment, "nsu")});
    }
    return input;
}

std::int64_t recordSale(Database& db, std::int64_t companyId, std::int64_t userId,
                        const SaleInput& input, std::int64_t now) {
    // validate has already found every method, so the methodOf results below are dereferenced
    // without a check.
    validate(db, companyId, input);
    std::vector<double> amounts;
    std::vector<bool> isCash;
    double paid = 0;
    for (const auto& payment : input.payments) {
        amounts.push_back(roundCents(payment.amount));
        isCash.push_back(methodOf(db, companyId, payment.methodId)->sefaz == "01");
        paid += roundCents(payment.amount);
    }
    // The stored change is paid minus total, floored at 0. For example, paid 70 with total 50
    // gives 20.
    double change = std::max(0.0, roundCents(paid - input.total));
    std::vector<double> net = netPaymentAmounts(roundCents(input.total), amounts, isCash);

    db.run("INSERT INTO sales (company_id, cashier_id, customer_id, salesman_id, created_by_id, "
           "status, total, subtotal, discount, change_amount, created_at) "
           "VALUES (?, ?, ?, ?, ?, 'DONE', ?, ?, ?, ?, ?)",
           {companyId, input.cashierId,
            input.customerId ? SqlValue(*input.customerId) : SqlValue(nullptr), input.salesmanId,
            userId, roundCents(input.total), roundCents(input.subtotal), roundCents(input.discount),
            change, now});
    std::int64_t saleId = db.lastInsertId();

    int position = 0;
    for (const auto& line : input.lines) {
        // checkedItem is called again to get the catalogue data for the line. position runs across
        // lines and components, so a combo's components follow it: line A is 0, its components 1
        // and 2, and line B 3.
        auto item = checkedItem(db, companyId, line);
        std::int64_t lineId = insertLine(db, saleId, std::nullopt, line, item, position++);
        // Stock is lowered for the line and for each component. moveStock changes only Products.
        moveStock(db, line.itemId, -line.qty);
        for (const auto& child : line.children) {
            insertLine(db, saleId, lineId, child, checkedItem(db, companyId, child), position++);
            moveStock(db, child.itemId, -child.qty);
        }
    }
    std::int64_t category = saleCategory(db, companyId);
    for (std::size_t i = 0; i < input.payments.size(); ++i) {
        const auto& payment = input.payments[i];
        auto method = methodOf(db, companyId, payment.methodId);
        // Parcels are stored only for sefaz 03, and a missing nsu is first stored as an empty
        // string.
        bool card = method->sefaz == "03" || method->sefaz == "04";
        db.run("INSERT INTO sale_payments (sale_id, payment_method_id, amount, net_amount, "
               "parcels, nsu, card_brand_id, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {saleId, payment.methodId, amounts[i], net[i],
                std::int64_t{method->sefaz == "03" ? payment.parcels : 0}, payment.nsu.value_or(""),
                payment.cardBrandId ? SqlValue(*payment.cardBrandId) : SqlValue(nullptr),
                static_cast<std::int64_t>(i)});
        // The id is read right after the payment insert, before the entry insert replaces it.
        std::int64_t paymentId = db.lastInsertId();
        // A card payment posted without its NSU (a client that does not send one) gets the
        // terminal number a real acquirer would have given.
        if (card && !payment.nsu)
            db.run("UPDATE sale_payments SET nsu = ? WHERE id = ?", {nsuFor(paymentId), paymentId});
        // There is one paid credit entry per payment, for its net amount, so change kept from cash
        // is not booked.
        db.run("INSERT INTO entries (company_id, cashier_id, category_id, payment_method_id, "
               "created_by_id, description, amount, operation, relatable_type, relatable_id, "
               "status, created_at, updated_at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, 'C', 'Sale', ?, 'PAID', ?, ?)",
               {companyId, input.cashierId, category, payment.methodId, userId,
                "Venda #" + std::to_string(saleId), net[i], saleId, now, now});
    }
    return saleId;
}

// The sale must exist in the unit, not be DELETED, and have a reason that is not only spaces,
// tabs, CR or LF. The sale is then marked DELETED and its entries are soft-deleted. Stock is
// returned for every stored line, components included.
void cancelSale(Database& db, std::int64_t companyId, std::int64_t saleId, std::int64_t userId,
                const std::string& reason, std::int64_t now) {
    auto row = db.prepare("SELECT status FROM sales WHERE id = ? AND company_id = ?");
    row.bind(1, saleId).bind(2, companyId);
    if (!row.step())
        throw notFound("Venda não encontrada");
    if (row.text(0) == "DELETED")
        throw unprocessable("A venda já está cancelada");
    if (reason.find_first_not_of(" \t\r\n") == std::string::npos)
        throw unprocessable("Informe o motivo do cancelamento");
    db.run("UPDATE sales SET status = 'DELETED', deleted_at = ?, deleted_by_id = ?, "
           "reason_for_cancel = ? WHERE id = ?",
           {now, userId, reason, saleId});
    db.run("UPDATE entries SET deleted_at = ?, status = 'CANCELED', updated_at = ? "
           "WHERE relatable_type = 'Sale' AND relatable_id = ?",
           {now, now, saleId});
    // The lines are gathered before stock moves, so the updates run after this statement is
    // exhausted.
    auto lines = db.prepare("SELECT item_id, qty FROM sale_items WHERE sale_id = ?");
    lines.bind(1, saleId);
    std::vector<std::pair<std::int64_t, double>> taken;
    while (lines.step())
        taken.emplace_back(lines.integer(0), lines.real(1));
    for (auto [itemId, qty] : taken)
        moveStock(db, itemId, qty);
}

// The inner join on cashiers means a sale whose cashier row is gone is answered as not found. The
// salesman's name and short name come from a separate query. Amounts are sent as text through
// moneyText.
Json saleJson(SandboxState& state, std::int64_t companyId, std::int64_t saleId) {
    Database& db = state.db;
    auto row = db.prepare(
        "SELECT s.id, s.created_by_id, s.status, s.created_at, s.emission_at, s.deleted_at, "
        "s.customer_id, s.deleted_by_id, s.cashier_id, c.start_amount, s.salesman_id, "
        "s.authorization_xml, s.access_key, s.reason_for_cancel, s.cancel_xml, s.total, "
        "s.subtotal, s.discount, s.change_amount, s.invoice_number, s.invoice_serie "
        "FROM sales s JOIN cashiers c ON c.id = s.cashier_id WHERE s.id = ? AND s.company_id = ?");
    row.bind(1, saleId).bind(2, companyId);
    if (!row.step())
        throw notFound("Venda não encontrada");
    Json sale = Json::object();
    sale["id"] = row.integer(0);
    sale["created_by_id"] = row.integer(1);
    sale["status"] = row.text(2);
    sale["created_at"] = localIso(row.integer(3));
    sale["emission_at"] = textOrNull(row, 4);
    sale["deleted_at"] = row.isNull(5) ? Json(nullptr) : Json(localIso(row.integer(5)));
    // The customer's and cancelling user's references are null when their ids are NULL.
    sale["customer"] = customerRef(db, row.optInteger(6));
    sale["deleted_by"] = userRefJson(state, row.optInteger(7));
    sale["cashier"] = Json{{"id", row.integer(8)}, {"start_amount", moneyText(row.real(9))}};
    std::int64_t salesman = row.integer(10);
    auto abbr = db.prepare("SELECT name, abbr_name FROM users WHERE id = ?");
    abbr.bind(1, salesman);
    abbr.step();
    sale["salesman"] = Json{{"id", salesman}, {"name", abbr.text(0)}, {"abbr_name", abbr.text(1)}};
    sale["professional_name"] = abbr.text(0);
    sale["charged_name"] = userName(db, row.integer(1));
    sale["authorization_xml"] = textOrNull(row, 11);
    sale["access_key"] = textOrNull(row, 12);
    sale["reason_for_cancel"] = textOrNull(row, 13);
    sale["cancel_xml"] = textOrNull(row, 14);
    sale["invoice_number"] = textOrNull(row, 19);
    sale["invoice_serie"] = textOrNull(row, 20);
    sale["total"] = moneyText(row.real(15));
    sale["subtotal"] = moneyText(row.real(16));
    sale["discount"] = moneyText(row.real(17));
    sale["change"] = moneyText(row.real(18));
    sale["sale_items"] = linesJson(db, saleId);
    sale["sale_payments"] = paymentsJson(db, saleId);
    return sale;
}

// Each filter field left empty binds NULL, which disables its condition through "?n IS NULL OR".
// Results run newest first, with id breaking ties. All matching ids are returned, and the callers
// do any paging.
std::vector<std::int64_t> findSales(Database& db, std::int64_t companyId,
                                    const SaleFilter& filter) {
    auto row =
        db.prepare("SELECT id FROM sales WHERE company_id = ?1 "
                   "AND (?2 IS NULL OR created_at >= ?2) AND (?3 IS NULL OR created_at < ?3) "
                   "AND (?4 IS NULL OR salesman_id = ?4) AND (?5 IS NULL OR cashier_id = ?5) "
                   "AND (?6 IS NULL OR customer_id = ?6) ORDER BY created_at DESC, id DESC");
    auto optional = [](const std::optional<std::int64_t>& value) {
        return value ? SqlValue(*value) : SqlValue(nullptr);
    };
    row.bind(1, companyId)
        .bind(2, optional(filter.fromMs))
        .bind(3, optional(filter.untilMs))
        .bind(4, optional(filter.salesmanId))
        .bind(5, optional(filter.cashierId))
        .bind(6, optional(filter.customerId));
    std::vector<std::int64_t> ids;
    while (row.step())
        ids.push_back(row.integer(0));
    return ids;
}

} // namespace pdv::sandbox
