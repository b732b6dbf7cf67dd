/*
 * Turns a recorded sale into an NFC-e stored on the sale row, and reads that data back. issueNfce
 * checks the unit's profile and the sale, and returns the stored data if the sale already has an
 * access key. Otherwise it gathers product lines, the general-discount share, the consumer,
 * payments and emitter into an NfceDocument. It builds the access key before writing any row, then
 * advances the unit's invoice counter and writes the key, XML, number, serie and emission time
 * onto the sale, which fiscalDataJson returns.
 */
#include "sandbox/fiscal_store.h"

#include "sandbox/access_key.h"
#include "sandbox/http_error.h"
#include "sandbox/nfce_document.h"
#include "sandbox/secrets.h"
#include "sandbox/tax_ids.h"
#include "sandbox/time_text.h"

#include <algorithm>
#include <cmath>

namespace pdv::sandbox {

namespace {

using core::Json;

// Gives empty text when the key is missing or holds a non-string such as null, so a null csc_token
// becomes "".
std::string text(const Json& profile, const char* key) {
    return profile.contains(key) && profile[key].is_string() ? profile[key].get<std::string>()
                                                             : std::string();
}

// Digits drawn at random, for cNF and the protocol number.
std::string randomDigits(std::size_t count) {
    // Each digit comes from one pair of hex characters read as a byte and taken modulo 10; the
    // pair "2f" is 47 and gives 7.
    std::string hex = randomHex(count);
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits.push_back(
            static_cast<char>('0' + std::stoi(hex.substr(2 * i, 2), nullptr, 16) % 10));
    return digits;
}

// "2026-12-16T10:20:30.123-03:00" without the fraction, as dhEmi takes it.
std::string withoutFraction(const std::string& iso) {
    auto dot = iso.find('.');
    // Drops the dot and the three characters after it and keeps the offset, so
    // "...T10:20:30.123-03:00" becomes "...T10:20:30-03:00".
    return dot == std::string::npos ? iso : iso.substr(0, dot) + iso.substr(dot + 4);
}

std::vector<NfceLine> productLines(Database& db, std::int64_t saleId) {
    // Only Product lines go into the NFC-e. Top-level lines sort before combo children, because
    // false sorts before true for parent_line_id IS NOT NULL, and then lines sort by position and
    // id.
    auto row = db.prepare(
        "SELECT item_id, item_name, ncm, cfop, measurement_id, qty, price, discount, csosn, "
        "origin, pis, cofins FROM sale_items WHERE sale_id = ? AND item_type = 'Product' "
        "ORDER BY parent_line_id IS NOT NULL, position, id");
    row.bind(1, saleId);
    std::vector<NfceLine> lines;
    // Null NCM, CFOP, CSOSN, PIS and COFINS columns fall back to the fixed defaults given below.
    auto or_ = [&](int column, const char* fallback) {
        return row.isNull(column) ? std::string(fallback) : row.text(column);
    };
    while (row.step())
        lines.push_back({std::to_string(row.integer(0)), row.text(1), or_(2, "00000000"),
                         or_(3, "5102"), row.text(4), row.real(5), row.real(6), row.real(7),
                         or_(8, "102"), std::to_string(row.integer(9)), or_(10, "49"),
                         or_(11, "49")});
    return lines;
}

// The client posts a sale's "discount" as its line discounts plus the general discount of its
// payment dialog: the NFC-e takes the general discount's share on its product lines, in
// proportion to their value within the sale's, spread over their vDesc.
void applyGeneralDiscount(Database& db, std::int64_t saleId, std::vector<NfceLine>& lines) {
    // Reads the sale's discount and total along with the sum of all its line discounts, services
    // included.
    auto sums = db.prepare("SELECT s.discount, s.total, (SELECT COALESCE(SUM(i.discount), 0) "
                           "FROM sale_items i WHERE i.sale_id = s.id) FROM sales s WHERE s.id = ?");
    sums.bind(1, saleId);
    if (!sums.step())
        return;
    // The general discount is the sale discount minus the line discounts, rounded to cents, and
    // saleValue adds it back to the total. Example: line discounts 5, general 10 and total 85 give
    // saleValue 95, and product lines worth 47.5 after their own discounts take 10 * 47.5 / 95 =
    // 5.
    const double general = std::round((sums.real(0) - sums.real(2)) * 100.0) / 100.0;
    const double saleValue = sums.real(1) + general;
    double linesValue = 0;
    for (const auto& line : lines)
        linesValue += std::round(line.quantity * line.unitPrice * 100.0) / 100.0 - line.discount;
    // Nothing is spread below one cent or when either value is not positive, which also keeps the
    // division from dividing by zero.
    if (general < 0.01 || saleValue <= 0 || linesValue <= 0)
        return;
    // min caps the share at the whole general discount when the product lines are worth more than
    // the sale.
    spreadSaleDiscount(lines, general * std::min(1.0, linesValue / saleValue));
}

} // namespace

Json fiscalDataJson(Database& db, std::int64_t saleId) {
    auto row = db.prepare("SELECT authorization_xml, invoice_number, invoice_serie, emission_at, "
                          "access_key FROM sales WHERE id = ?");
    row.bind(1, saleId);
    row.step();
    return Json{{"authorization_xml", row.text(0)}, {"invoice_number", row.text(1)},
                {"invoice_serie", row.text(2)},     {"emission_at", row.text(3)},
                {"access_key", row.text(4)},        {"status", "AUTHORIZED"}};
}

Json issueNfce(Database& db, std::int64_t companyId, std::int64_t saleId, std::int64_t now) {
    auto company = db.prepare("SELECT profile, next_invoice_number, invoice_serie FROM companies "
                              "WHERE id = ?");
    company.bind(1, companyId);
    company.step();
    Json profile = Json::parse(company.text(0));
    // The number is read before the counter advances, so this NFC-e takes the current
    // next_invoice_number.
    long long number = company.integer(1);
    int serie = static_cast<int>(company.integer(2));
    // A unit using SAT, or one without nfe_activated, is refused before the sale is looked at.
    if (profile.value("is_using_sat", false) || !profile.value("nfe_activated", false))
        throw unprocessable("Esta unidade não emite NFC-e");

    auto sale = db.prepare("SELECT status, access_key, customer_id, change_amount FROM sales "
                           "WHERE id = ? AND company_id = ?");
    sale.bind(1, saleId).bind(2, companyId);
    if (!sale.step())
        throw notFound("Venda não encontrada");
    if (sale.text(0) == "DELETED")
        throw unprocessable("Venda cancelada não pode ser emitida");
    // An access key means the sale was already issued. Its stored data is returned and no number
    // is used, so repeated calls give the same document.
    if (!sale.isNull(1))
        return fiscalDataJson(db, saleId);

    NfceDocument document;
    document.lines = productLines(db, saleId);
    // A sale made only of services or combos with no products gets no NFC-e.
    if (document.lines.empty())
        throw unprocessable("A venda não tem produtos para a NFC-e");
    applyGeneralDiscount(db, saleId, document.lines);
    document.change = sale.real(3);
    if (auto customerId = sale.optInteger(2)) {
        auto customer = db.prepare("SELECT federal_tax_id, short_name FROM customers WHERE id = ?");
        customer.bind(1, *customerId);
        // The consumer is named only when the customer row has a tax id; otherwise the document
        // carries none.
        if (customer.step() && !customer.isNull(0))
            document.consumer = NfceConsumer{customer.text(0), customer.text(1)};
    }
    auto payments =
        db.prepare("SELECT m.sefaz_id, p.amount FROM sale_payments p JOIN "
                   "payment_methods m ON m.id = p.payment_method_id WHERE p.sale_id = ? "
                   "ORDER BY p.position");
    payments.bind(1, saleId);
    while (payments.step())
        document.payments.push_back({payments.text(0), payments.real(1)});

    document.emitter = {digitsOf(text(profile, "federal_tax_id")),
                        digitsOf(text(profile, "state_tax_id")),
                        text(profile, "name"),
                        text(profile, "address"),
                        text(profile, "number"),
                        text(profile, "neighborhood"),
                        text(profile, "ibge_city_code"),
                        text(profile, "city"),
                        text(profile, "state"),
                        digitsOf(text(profile, "phone_number"))};
    // Only env_id 1 counts as production, and both demo units use 2.
    document.production = profile.value("env_id", 0) == 1;
    document.number = number;
    document.serie = serie;
    document.randomCode = randomDigits(8);
    document.emittedAt = withoutFraction(localIso(now));
    // csc_id is used when it is an integer, otherwise "1".
    document.cscId = profile.contains("csc_id") && profile["csc_id"].is_number_integer()
                         ? std::to_string(profile["csc_id"].get<int>())
                         : "1";
    document.cscToken = text(profile, "csc_token");
    document.protocol = "135" + randomDigits(12);
    AccessKeyParts parts;
    parts.stateCode = document.stateCode;
    // The year comes from the first four characters of the emission text and the month from
    // characters 5 and 6.
    parts.year = std::stoi(document.emittedAt.substr(0, 4));
    parts.month = std::stoi(document.emittedAt.substr(5, 2));
    parts.cnpj = document.emitter.cnpj;
    parts.serie = serie;
    parts.number = number;
    parts.randomCode = document.randomCode;
    auto key = buildAccessKey(parts);
    // A failure here leaves the counter and the sale unchanged, because no row has been written
    // yet.
    if (!key)
        throw std::runtime_error("the unit's fiscal data does not form an access key");
    document.accessKey = *key;

    // The counter advances by one for each issued NFC-e; the NFC-e demo unit starts at 1201, so
    // its first two issued sales get 1201 and 1202.
    db.run("UPDATE companies SET next_invoice_number = next_invoice_number + 1 WHERE id = ?",
           {companyId});
    // The sale's status becomes ISSUED, while fiscalDataJson always reports AUTHORIZED along with
    // the stored columns.
    db.run("UPDATE sales SET status = 'ISSUED', access_key = ?, authorization_xml = ?, "
           "invoice_number = ?, invoice_serie = ?, emission_at = ? WHERE id = ?",
           {document.accessKey, nfeProcXml(document), std::to_string(number), std::to_string(serie),
            localIso(now), saleId});
    return fiscalDataJson(db, saleId);
}

} // namespace pdv::sandbox
