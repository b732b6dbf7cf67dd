// Which JSON types each key accepts, record by record: every accepted value converts, every other
// type fails the whole conversion with a message naming the record and the key.
#include "conversion_support.h"
#include "core/models/appointment.h"
#include "core/models/cashier.h"
#include "core/models/company.h"
#include "core/models/customer.h"
#include "core/models/finance_entry.h"
#include "core/models/item.h"
#include "core/models/lookup_records.h"
#include "core/models/material.h"
#include "core/models/product.h"
#include "core/models/professional.h"
#include "core/models/register_entry.h"
#include "core/models/register_position.h"
#include "core/models/sale.h"
#include "core/models/sale_item.h"
#include "core/models/sale_payment.h"
#include "core/models/sale_per_professional.h"
#include "core/models/service.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pdv::core {
namespace {

using testing::parse;

// Each family names the JSON values a key must accept and the values it must refuse; the record
// table assigns one family to each key it checks.
enum class Family {
    // A JSON integer within the signed 64-bit range, null or absent; strings, reals (5.0
    // included), booleans and containers are refused.
    IntOrNull,
    // Any JSON string, the empty one included, null or absent; numbers, booleans and containers
    // are refused.
    TextOrNull,
    // Only JSON true or false, null or absent; the string "true", the number 1 and 0.0 are
    // refused.
    BoolOrNull,
    // Even a JSON number is refused here, as are comma decimals, empty text and words.
    NumericText,         // numeric text, a fallback when missing
    // Comma decimals, words, booleans and containers are refused.
    NumberOrNumericText, // a JSON number or numeric text
    RealOrNull,          // a JSON real number: an integer is refused
    // Milliseconds are required and the date must exist: a plain date, a timestamp with no
    // fraction and February 30 are all refused.
    TimestampOrNull,     // "yyyy-MM-ddTHH:mm:ss.SSS..."
    // Same format as TimestampOrNull, but null and absent fail.
    RequiredTimestamp,
    // An ISO date or date-time with an optional fraction; a day-first date and month 13 are
    // refused.
    IsoOrNull,
    // A date-time is also accepted; a one-digit day, trailing text and a bare number are refused.
    DateOrNull, // "yyyy-MM-dd"
    // Must be present and be an object; the record's base supplies one.
    RequiredObject,
    // An object without an id is also accepted; a string id, a real and an array are refused.
    IdOfObjectOrInt,    // an object's "id", or the integer itself
    // Only an object whose id is not an integer is refused.
    IdOfObjectOrZero,   // an object's "id", or 0 whatever else the value is
    // An object whose name is not text, a number and an array are refused.
    NameOfObjectOrText, // an object's "name", or the text itself
    // A bare string is refused here, unlike in NameOfObjectOrText.
    NameOfObjectOrDash, // an object's "name", or "-" when null
    // An array of objects, or null; a single element that is not an object refuses the whole list.
    ListOfObjectsOrNull,
    // An array of objects that must be present; null and absent fail.
    RequiredListOfObjects,
};

// The two lists for one family, each item written as JSON source text.
struct Values {
    // Each must convert without throwing.
    std::vector<const char*> accepted;
    // Each must throw a conversion error that names the record and the key.
    std::vector<const char*> refused;
};

// "absent" stands for a key that is removed from the object.
Values valuesOf(Family family) {
    // Each family has at least one accepted value; the Required families leave null and absent out
    // of accepted and list them as refused.
    switch (family) {
    case Family::IntOrNull:
        return {{"5", "-1", "0", "null", "absent"},
                {R"("5")", "5.5", "5.0", "true", "{}", "[]", "18446744073709551615"}};
    case Family::TextOrNull:
        return {{R"("Salão Beleza Pura")", R"("")", "null", "absent"},
                {"5", "5.5", "false", "{}", "[]"}};
    case Family::BoolOrNull:
        return {{"true", "false", "null", "absent"}, {R"("true")", "1", "0.0", "{}", "[]"}};
    case Family::NumericText:
        return {{R"("12.50")", R"("0")", R"("-3.5")", "null", "absent"},
                {"12.5", "12", R"("12,50")", R"("")", R"("doze")", "true", "{}", "[]"}};
    case Family::NumberOrNumericText:
        return {{"12.5", "12", R"("12.50")", "null", "absent"},
                {R"("12,50")", R"("doze")", "true", "{}", "[]"}};
    case Family::RealOrNull:
        // 1e3 counts as a real; 12 and 0 are JSON integers and are refused, which is what sets
        // this family apart.
        return {{"12.5", "0.0", "1e3", "null", "absent"}, {"12", "0", R"("12.5")", "true", "[]"}};
    case Family::TimestampOrNull:
        return {{R"("2024-03-05T14:22:31.123Z")", R"("2024-03-05T14:22:31.123456-03:00")", "null",
                 "absent"},
                {R"("2024-03-05")", R"("2024-03-05T14:22:31Z")", R"("05/03/2024 14:22")",
                 R"("2024-02-30T10:00:00.000Z")", "1709648551", "{}"}};
    case Family::RequiredTimestamp:
        return {{R"("2024-03-05T14:22:31.123Z")"},
                {"null", "absent", R"("2024-03-05")", R"("ontem")", "1709648551"}};
    case Family::IsoOrNull:
        return {{R"("2024-03-05T14:22:31Z")", R"("2024-03-05T14:22:31.5-03:00")", R"("2024-03-05")",
                 "null", "absent"},
                {R"("05/03/2024")", R"("2024-13-01")", "5", "{}"}};
    case Family::DateOrNull:
        return {{R"("2024-03-05")", R"("2024-03-05T00:00:00Z")", "null", "absent"},
                {R"("05/03/2024")", R"("2024-03-5")", R"("2024-03-05x")", "20240305", "[]"}};
    case Family::RequiredObject:
        return {{R"({"id": 1, "name": "Carla", "abbr_name": "Carla S."})"},
                {"null", "absent", R"("Carla")", "[]", "1"}};
    case Family::IdOfObjectOrInt:
        return {{"7", R"({"id": 7, "name": "Campinas"})", "{}", "null", "absent"},
                {R"("7")", "7.0", R"({"id": "7"})", "[]"}};
    case Family::IdOfObjectOrZero:
        // An array and a numeric string are accepted as well; only a non-integer id inside an
        // object fails.
        return {{"7", R"("7")", "[]", R"({"id": 7})", "{}", "null", "absent"},
                {R"({"id": "7"})", R"({"id": 7.5})"}};
    case Family::NameOfObjectOrText:
        return {{R"("Brasil")", R"({"id": 1, "name": "Brasil"})", "null", "absent"},
                {"1", R"({"name": 1})", "[]"}};
    case Family::NameOfObjectOrDash:
        return {{R"({"id": 2, "name": "Aluguel"})", "null", "absent"},
                {R"("Aluguel")", R"({"name": 2})", "[]", "3"}};
    case Family::ListOfObjectsOrNull:
        return {{"[]", R"([{"a": 1}, {"b": [1, 2]}])", "null", "absent"},
                {"{}", "[1]", R"([{}, "x"])", R"("lista")"}};
    case Family::RequiredListOfObjects:
        return {{"[]", R"([{"payment_method": "Dinheiro", "total": "10.00"}])"},
                {"null", "absent", "{}", "[1]"}};
    }
    // Reached only for a value outside the enumerators; the empty Values it returns then tests
    // nothing.
    return {};
}

// One key of a record and the family it belongs to.
struct KeyCase {
    const char* key;
    Family family;
};

// One record type: its base object, a call to its fromJson with the type erased, and the keys to
// vary.
struct RecordCase {
    const char* record;
    const char* base; // the smallest object the record accepts
    // Throws on a refused value; the record it builds is discarded.
    std::function<void(const Json&)> convert;
    std::vector<KeyCase> keys;
};

// Wraps Record::fromJson in one function type, so records of different types fit in one table.
template <typename Record> std::function<void(const Json&)> converter() {
    return [](const Json& json) { (void)Record::fromJson(json); };
}

// Built once on the first call and returned by reference; the base strings are static so that the
// c_str pointers stored in the table stay valid.
const std::vector<RecordCase>& recordCases() {
    using F = Family;
    // A timestamp with milliseconds, the form that RequiredTimestamp accepts, shared by every base
    // below.
    static const char* stamp = R"("2024-03-05T14:22:31.123Z")";
    // Cashier requires both timestamps and opened_by, so its base must carry all three.
    static const std::string cashierBase = std::string(R"({"created_at": )") + stamp +
                                           R"(, "updated_at": )" + stamp +
                                           R"(, "opened_by": {"abbr_name": "Ana"}})";
    // FinanceEntry requires both timestamps and created_by.
    static const std::string entriesBase = std::string(R"({"created_at": )") + stamp +
                                           R"(, "updated_at": )" + stamp +
                                           R"(, "created_by": {"id": 1}})";
    // RegisterEntry requires only created_at and created_by.
    static const std::string registerEntryBase =
        std::string(R"({"created_at": )") + stamp + R"(, "created_by": {"name": "Ana"}})";
    // Appointment requires only created_at.
    static const std::string appointmentBase = std::string(R"({"created_at": )") + stamp + "}";
    // Each key listed is varied on its own while the rest of the base stays; SaleItem and
    // ComboComponent need qty in the base, SalePayment needs amount, and RegisterPosition needs
    // opened_by and payments.
    static const std::vector<RecordCase> cases = {
        {"Sale",
         "{}",
         converter<Sale>(),
         {{"id", F::IntOrNull},
          {"created_by_id", F::IntOrNull},
          {"deleted_by", F::IdOfObjectOrZero},
          {"cashier", F::IdOfObjectOrZero},
          {"created_at", F::TimestampOrNull},
          {"emission_at", F::IsoOrNull},
          {"deleted_at", F::IsoOrNull},
          {"status", F::TextOrNull},
          {"authorization_xml", F::TextOrNull},
          {"access_key", F::TextOrNull},
          {"reason_for_cancel", F::TextOrNull},
          {"cancel_xml", F::TextOrNull},
          {"total", F::NumberOrNumericText},
          {"subtotal", F::NumberOrNumericText},
          {"discount", F::NumberOrNumericText},
          {"professional_name", F::TextOrNull},
          {"charged_name", F::TextOrNull}}},
        {"SaleItem",
         R"({"qty": "1"})",
         converter<SaleItem>(),
         {{"id", F::IntOrNull},
          {"item_id", F::IntOrNull},
          {"used_points", F::IntOrNull},
          {"parent_id", F::IntOrNull},
          {"origin_id", F::IntOrNull},
          {"item_type", F::TextOrNull},
          {"item_name", F::TextOrNull},
          {"discount_reason", F::TextOrNull},
          {"measurement_id", F::TextOrNull},
          {"csosn_id", F::TextOrNull},
          {"pis_id", F::TextOrNull},
          {"cofins_id", F::TextOrNull},
          {"ncm_id", F::TextOrNull},
          {"cfop", F::TextOrNull},
          {"price", F::NumericText},
          {"discount", F::NumericText},
          {"subtotal", F::NumericText}}},
        {"ComboComponent",
         R"({"qty": "1"})",
         converter<ComboComponent>(),
         {{"id", F::IntOrNull},
          {"item_id", F::IntOrNull},
          {"used_points", F::IntOrNull},
          {"parent_id", F::IntOrNull},
          {"csosn_id", F::IntOrNull},
          {"item_type", F::TextOrNull},
          {"item_name", F::TextOrNull},
          {"discount_reason", F::TextOrNull},
          {"measurement_id", F::TextOrNull},
          {"pis_cst_id", F::TextOrNull},
          {"cofins_cst_id", F::TextOrNull},
          {"ncm_id", F::TextOrNull},
          {"cfop_id", F::TextOrNull},
          {"origin_id", F::TextOrNull},
          {"price", F::NumericText},
          {"discount", F::NumericText},
          {"subtotal", F::NumericText}}},
        {"SalePayment",
         R"({"amount": "1.00"})",
         converter<SalePayment>(),
         {{"id", F::IntOrNull},
          {"parcels", F::IntOrNull},
          {"payment_method_name", F::TextOrNull},
          {"nsu", F::TextOrNull},
          {"payment_method_sefaz_id", F::TextOrNull}}},
        {"Item",
         "{}",
         converter<Item>(),
         {{"id", F::IntOrNull},
          {"origin_id", F::IntOrNull},
          {"available", F::NumberOrNumericText},
          {"capture_weight_on_scale", F::BoolOrNull},
          {"name", F::TextOrNull},
          {"price", F::TextOrNull},
          {"photo", F::TextOrNull},
          {"cfop", F::TextOrNull},
          {"ncm_id", F::TextOrNull},
          {"csosn_id", F::TextOrNull},
          {"pis_id", F::TextOrNull},
          {"cofins_id", F::TextOrNull},
          {"type", F::TextOrNull},
          {"unit_id", F::TextOrNull},
          {"items", F::ListOfObjectsOrNull}}},
        {"Product",
         "{}",
         converter<Product>(),
         {{"id", F::IntOrNull},
          {"origin_id", F::IntOrNull},
          {"available", F::NumberOrNumericText},
          {"capture_weight_on_scale", F::BoolOrNull},
          {"name", F::TextOrNull},
          {"price", F::TextOrNull},
          {"photo", F::TextOrNull},
          {"cfop", F::TextOrNull},
          {"ncm_id", F::TextOrNull},
          {"csosn_id", F::TextOrNull},
          {"pis_id", F::TextOrNull},
          {"cofins_id", F::TextOrNull},
          {"unit_id", F::TextOrNull}}},
        {"Service",
         "{}",
         converter<Service>(),
         {{"id", F::IntOrNull},
          {"available", F::IntOrNull},
          {"courtesy_id", F::IntOrNull},
          {"name", F::TextOrNull},
          {"amount", F::TextOrNull},
          {"origin_id", F::TextOrNull},
          {"photo_url", F::TextOrNull},
          {"cfop", F::TextOrNull},
          {"ncm", F::TextOrNull},
          {"csosn_id", F::TextOrNull},
          {"pis_id", F::TextOrNull},
          {"cofins_id", F::TextOrNull},
          {"measurement_id", F::TextOrNull}}},
        {"Company",
         "{}",
         converter<Company>(),
         {{"id", F::IntOrNull},
          {"env_id", F::IntOrNull},
          {"csc_id", F::IntOrNull},
          {"name", F::TextOrNull},
          {"sat_sign_ac", F::TextOrNull},
          {"federal_tax_id", F::TextOrNull},
          {"state_tax_id", F::TextOrNull},
          {"printer_model", F::TextOrNull},
          {"csc_token", F::TextOrNull},
          {"sat_activation_code", F::TextOrNull},
          {"sat_model", F::TextOrNull},
          {"primary_color", F::TextOrNull},
          {"logo_url", F::TextOrNull},
          {"phone_number", F::TextOrNull},
          {"address", F::TextOrNull},
          {"neighborhood", F::TextOrNull},
          {"number", F::TextOrNull},
          {"state", F::TextOrNull},
          {"city", F::TextOrNull},
          {"nfe_activated", F::BoolOrNull},
          {"auto_issue", F::BoolOrNull},
          {"is_using_sat", F::BoolOrNull},
          {"full_address", F::TextOrNull}}},
        {"Professional",
         "{}",
         converter<Professional>(),
         {{"id", F::IntOrNull},
          {"name", F::TextOrNull},
          {"profile", F::TextOrNull},
          {"avatar_url", F::TextOrNull},
          {"email", F::TextOrNull},
          {"username", F::TextOrNull}}},
        {"Customer",
         "{}",
         converter<Customer>(),
         {{"id", F::IntOrNull},
          {"city", F::IdOfObjectOrInt},
          {"state", F::IdOfObjectOrInt},
          {"short_name", F::TextOrNull},
          {"zip", F::TextOrNull},
          {"address", F::TextOrNull},
          {"address_number", F::TextOrNull},
          {"country", F::NameOfObjectOrText},
          {"neighborhood", F::TextOrNull},
          {"gender", F::TextOrNull},
          {"birthdate", F::TextOrNull},
          {"complement", F::TextOrNull},
          {"contributor_type", F::TextOrNull},
          {"federal_tax_id", F::TextOrNull}}},
        {"Cashier",
         cashierBase.c_str(),
         converter<Cashier>(),
         {{"id", F::IntOrNull},
          {"created_at", F::RequiredTimestamp},
          {"updated_at", F::RequiredTimestamp},
          {"start_amount", F::TextOrNull},
          {"total_amount", F::TextOrNull},
          {"opened_by", F::RequiredObject},
          {"end_amount", F::TextOrNull}}},
        {"CheckCashier",
         "{}",
         converter<CheckCashier>(),
         {{"id", F::IntOrNull},
          {"created_at", F::TimestampOrNull},
          {"start_amount", F::TextOrNull}}},
        {"RegisterPosition",
         R"({"opened_by": {"name": "Ana"}, "payments": []})",
         converter<RegisterPosition>(),
         {{"id", F::IntOrNull},
          {"outgoing", F::TextOrNull},
          {"pickup", F::TextOrNull},
          {"complement", F::TextOrNull},
          {"start_amount", F::TextOrNull},
          {"opened_by", F::RequiredObject},
          {"end_amount", F::TextOrNull},
          {"deposit", F::TextOrNull},
          {"note", F::TextOrNull},
          {"created_at", F::TextOrNull},
          {"updated_at", F::TextOrNull},
          {"closed_at", F::TextOrNull},
          {"closing", F::TextOrNull},
          {"payments", F::RequiredListOfObjects}}},
        {"RegisterEntry",
         registerEntryBase.c_str(),
         converter<RegisterEntry>(),
         {{"id", F::IntOrNull},
          {"sale_id", F::IntOrNull},
          {"category", F::NameOfObjectOrDash},
          {"company_payment_method", F::NameOfObjectOrDash},
          {"created_by", F::RequiredObject},
          {"description", F::TextOrNull},
          {"operation", F::TextOrNull},
          {"amount", F::RealOrNull},
          {"created_at", F::RequiredTimestamp}}},
        {"FinanceEntry",
         entriesBase.c_str(),
         converter<FinanceEntry>(),
         {{"id", F::IntOrNull},
          {"unit_id", F::IntOrNull},
          {"category_id", F::IntOrNull},
          {"created_by_id", F::IntOrNull},
          {"cashier_id", F::IntOrNull},
          {"payment_metod_id", F::IntOrNull},
          {"relatable_id", F::IntOrNull},
          {"amount", F::NumberOrNumericText},
          {"description", F::TextOrNull},
          {"status", F::TextOrNull},
          {"operation", F::TextOrNull},
          {"created_by_name", F::TextOrNull},
          {"relatable_type", F::TextOrNull},
          {"created_at", F::RequiredTimestamp},
          {"updated_at", F::RequiredTimestamp},
          {"due_date", F::DateOrNull},
          {"deleted_at", F::TimestampOrNull},
          {"created_by", F::RequiredObject}}},
        {"EntryCategory",
         "{}",
         converter<EntryCategory>(),
         {{"id", F::IntOrNull}, {"name", F::TextOrNull}}},
        {"Channel", "{}", converter<Channel>(), {{"id", F::IntOrNull}, {"name", F::TextOrNull}}},
        {"City", "{}", converter<City>(), {{"id", F::IntOrNull}, {"name", F::TextOrNull}}},
        {"State",
         "{}",
         converter<State>(),
         {{"id", F::IntOrNull}, {"short_name", F::TextOrNull}, {"full_name", F::TextOrNull}}},
        {"PaymentMethod",
         "{}",
         converter<PaymentMethod>(),
         {{"id", F::IntOrNull}, {"name", F::TextOrNull}}},
        {"CardBrand",
         "{}",
         converter<CardBrand>(),
         {{"id", F::IntOrNull}, {"name", F::TextOrNull}, {"image_url", F::TextOrNull}}},
        {"Material",
         "{}",
         converter<Material>(),
         {{"id", F::IntOrNull},
          {"name", F::TextOrNull},
          {"available", F::IntOrNull},
          {"minimum_quantity", F::IntOrNull}}},
        {"Appointment",
         appointmentBase.c_str(),
         converter<Appointment>(),
         {{"id", F::IntOrNull},
          {"customer_id", F::IntOrNull},
          {"professional_id", F::IntOrNull},
          {"service_id", F::IntOrNull},
          {"created_by_id", F::IntOrNull},
          {"updated_by_id", F::IntOrNull},
          {"note", F::TextOrNull},
          {"status", F::TextOrNull},
          {"started_at", F::TextOrNull},
          {"ended_at", F::TextOrNull},
          {"deleted_at", F::TextOrNull},
          {"customer_federal_tax_id", F::TextOrNull},
          {"customer_name", F::TextOrNull},
          {"customer_phone", F::TextOrNull},
          {"customer_email", F::TextOrNull},
          {"user_name", F::TextOrNull},
          {"changes_to_text", F::TextOrNull},
          {"created_at", F::RequiredTimestamp}}},
        {"SalePerProfessional",
         "{}",
         converter<SalePerProfessional>(),
         {{"sales_count", F::IntOrNull},
          {"services_total", F::RealOrNull},
          {"products_total", F::RealOrNull},
          {"products_services_total", F::RealOrNull},
          {"professional_name", F::TextOrNull},
          {"payments", F::ListOfObjectsOrNull}}},
    };
    return cases;
}

// Copies the base and sets or removes one key, so the shared base stays untouched for the next
// value.
Json withValue(const Json& base, const std::string& key, const char* value) {
    Json json = base;
    // The sentinel text absent removes the key instead of being parsed as JSON.
    if (std::string_view(value) == "absent") {
        json.erase(key);
    } else {
        // Any other value is parsed as JSON source, so 5 becomes a number and "5" a string.
        json[key] = parse(value);
    }
    return json;
}

// For each record, key and family value, accepted values must convert and refused values must fail
// with an error naming record.key.
TEST(AcceptedTypesTest, EveryKeyAcceptsItsTypesAndRefusesTheRest) {
    for (const RecordCase& record : recordCases()) {
        const Json base = parse(record.base);
        for (const KeyCase& key : record.keys) {
            // valuesOf builds a fresh Values for each key.
            const Values values = valuesOf(key.family);
            for (const char* value : values.accepted) {
                // The trace labels any failure with the record, key and value, since one loop runs
                // through many cases.
                SCOPED_TRACE(std::string(record.record) + "." + key.key + " = " + value);
                EXPECT_NO_THROW(record.convert(withValue(base, key.key, value)));
            }
            for (const char* value : values.refused) {
                SCOPED_TRACE(std::string(record.record) + "." + key.key + " = " + value);
                // The error must name record.key, so a failure on some other key of the base does
                // not count as a pass.
                testing::expectConversionError(
                    [&] { record.convert(withValue(base, key.key, value)); },
                    std::string(record.record) + "." + key.key);
            }
        }
    }
}

// The whole input must be an object: null, an array, a number, a string and a boolean each fail
// with a message naming the record.
TEST(AcceptedTypesTest, EveryRecordRefusesAnythingButAnObject) {
    for (const RecordCase& record : recordCases()) {
        for (const char* value : {"null", "[]", "5", R"("texto")", "true"}) {
            SCOPED_TRACE(std::string(record.record) + " from " + value);
            testing::expectConversionError([&] { record.convert(parse(value)); }, record.record);
        }
    }
}

} // namespace
} // namespace pdv::core
