/*
 * Checks conversions of customers, cash registers and their position, register and finance
 * entries, appointments and per-professional totals. Each test feeds a literal through parse into
 * the record's fromJson and compares fields, including the fallbacks used when a nested value is
 * absent or null. expectConversionError then checks that a value of the wrong kind is refused with
 * a message naming the record and key, nested keys joined by dots.
 */
#include "conversion_support.h"
#include "core/models/appointment.h"
#include "core/models/cashier.h"
#include "core/models/customer.h"
#include "core/models/finance_entry.h"
#include "core/models/register_entry.h"
#include "core/models/register_position.h"
#include "core/models/sale_per_professional.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

using testing::expectConversionError;
using testing::parse;

TEST(CustomerTest, NestedValuesAndTheirFallbacks) {
    Customer full = Customer::fromJson(parse(R"({"id": 31, "short_name": "Mariana Conceição",
        "city": {"id": 3550308, "name": "São Paulo"}, "state": {"id": 35, "short_name": "SP"},
        "channel": {"id": 2, "name": "Instagram"},
        "phones": [{"number": "(11) 98765-4321"}, {"number": "(11) 3333-4444"}],
        "emails": [{"address": "mariana@exemplo.com.br"}],
        "country": {"id": 1, "name": "Brasil"}, "birthdate": "1990-07-14"})"));
    EXPECT_EQ(full.cityId, 3550308);
    EXPECT_EQ(full.stateId, 35);
    EXPECT_EQ(full.channelId, 2);
    // Of two phones only the first number is kept.
    EXPECT_EQ(full.phone, "(11) 98765-4321");
    EXPECT_EQ(full.email, "mariana@exemplo.com.br");
    EXPECT_EQ(full.country, "Brasil");
    EXPECT_EQ(full.birthdate, "1990-07-14");

    Customer bare = Customer::fromJson(parse(R"({"city": 3550308, "state": null, "channel": null,
        "phones": [], "country": "Brasil"})"));
    // A bare integer city is taken as the id itself; a null state gives nullopt while a null
    // channel gives 0, and an empty phones list gives an empty text.
    EXPECT_EQ(bare.cityId, 3550308);
    EXPECT_EQ(bare.stateId, std::nullopt);
    EXPECT_EQ(bare.channelId, 0);
    EXPECT_EQ(bare.phone, "");
    EXPECT_EQ(bare.email, "");
    EXPECT_EQ(bare.country, "Brasil");
    EXPECT_EQ(bare.birthdate, "");

    // A channel map without an id, a text, or even a bare number all give 0, unlike city where a
    // number is the id.
    for (const char* channel : {"{}", R"("Instagram")", "3"}) {
        SCOPED_TRACE(channel);
        Json json = Json::object();
        json["channel"] = parse(channel);
        EXPECT_EQ(Customer::fromJson(json).channelId, 0);
    }
    expectConversionError([] { Customer::fromJson(parse(R"({"phones": ["1199999"]})")); },
                          "Customer.phones");
    expectConversionError([] { Customer::fromJson(parse(R"({"emails": [{"address": 1}]})")); },
                          "Customer.emails.address");
    // The nested id must be an integer; the text "2" is refused.
    expectConversionError([] { Customer::fromJson(parse(R"({"channel": {"id": "2"}})")); },
                          "Customer.channel.id");
}

TEST(CashierTest, OpenAndClosedRegisters) {
    Cashier open = Cashier::fromJson(parse(R"({"id": 77,
        "created_at": "2024-03-05T08:01:02.000-03:00", "updated_at": "2024-03-05T08:01:02.000Z",
        "start_amount": "150.00", "opened_by": {"abbr_name": "Carla S."}})"));
    // The clock fields are kept as written, not shifted by the -03:00 offset, with milliseconds at
    // 0.
    EXPECT_EQ(open.createdAt, (DateTime{2024, 3, 5, 8, 1, 2, 0, false}));
    EXPECT_EQ(open.openedBy, "Carla S.");
    // With no closed_by key the closer reads as "-".
    EXPECT_EQ(open.closedBy, "-");

    Json closedJson = parse(R"({"created_at": "2024-03-05T08:01:02.000Z",
        "updated_at": "2024-03-05T19:30:00.000Z", "opened_by": {"abbr_name": "Carla S."},
        "closed_by": {"abbr_name": "João P."}, "end_amount": "980.40"})");
    EXPECT_EQ(Cashier::fromJson(closedJson).closedBy, "João P.");
    // A null closer also reads as "-", but a text in place of the map is refused.
    closedJson["closed_by"] = nullptr;
    EXPECT_EQ(Cashier::fromJson(closedJson).closedBy, "-");
    closedJson["closed_by"] = "João";
    expectConversionError([&] { Cashier::fromJson(closedJson); }, "Cashier.closed_by");
}

TEST(CashierTest, CheckCashierWithAndWithoutAnOpenRegister) {
    CheckCashier none = CheckCashier::fromJson(parse(R"({"id": -1})"));
    // An id of -1 matches noneOpen, and no opening time is present.
    EXPECT_EQ(none.id, CheckCashier::noneOpen);
    EXPECT_FALSE(none.createdAt.has_value());
    CheckCashier open = CheckCashier::fromJson(
        parse(R"({"id": 77, "created_at": "2024-03-05T08:01:02.000Z", "start_amount": "150.00"})"));
    EXPECT_EQ(open.id, 77);
    EXPECT_EQ(open.startAmount, "150.00");
}

TEST(RegisterPositionTest, AmountsDefaultToZeroTextAndTotalKeepsItsTextForm) {
    RegisterPosition p = RegisterPosition::fromJson(
        parse(R"({"opened_by": {"name": "Carla Souza"}, "payments": []})"));
    // Absent amounts become the text "0.0", while an absent total becomes "null", the written form
    // of a null value.
    EXPECT_EQ(p.pickup, "0.0");
    EXPECT_EQ(p.endAmount, "0.0");
    EXPECT_EQ(p.closing, "0.0");
    EXPECT_EQ(p.deposit, "0.0");
    EXPECT_EQ(p.total, "null");
    EXPECT_EQ(p.openedBy, "Carla Souza");

    struct Case {
        const char* total;
        const char* text;
    };
    // The total keeps the form it was sent in: numbers as written, a text without its quotes, null
    // as "null".
    for (const Case& c : {Case{"1250", "1250"}, Case{"1250.5", "1250.5"},
                          Case{R"("1250.50")", "1250.50"}, Case{"null", "null"}}) {
        SCOPED_TRACE(c.total);
        Json json = parse(R"({"opened_by": {}, "payments": []})");
        json["total"] = parse(c.total);
        EXPECT_EQ(RegisterPosition::fromJson(json).total, c.text);
    }

    RegisterPosition withPayments = RegisterPosition::fromJson(parse(R"({"opened_by": {},
        "payments": [{"name": "Dinheiro", "total": "320.00"}, {"name": "PIX", "total": 80.5}]})"));
    ASSERT_EQ(withPayments.payments.size(), 2u);
    // Payments are kept as Json maps, so a total may be text in one and a number in the next.
    EXPECT_EQ(withPayments.payments[1]["name"], "PIX");
    expectConversionError(
        [] {
            RegisterPosition::fromJson(parse(R"({"opened_by": {}, "payments": [], "total": []})"));
        },
        "RegisterPosition.total");
}

TEST(RegisterEntryTest, MissingNestedNamesReadAsDash) {
    RegisterEntry e = RegisterEntry::fromJson(parse(
        R"({"created_by": {"name": "Carla Souza"}, "created_at": "2024-03-05T10:15:00.000Z"})"));
    // Absent nested names and an absent description all read as "-", and an absent amount as 0.0.
    EXPECT_EQ(e.category, "-");
    EXPECT_EQ(e.paymentMethod, "-");
    EXPECT_EQ(e.description, "-");
    EXPECT_EQ(e.createdBy, "Carla Souza");
    EXPECT_DOUBLE_EQ(e.amount, 0.0);

    RegisterEntry sangria = RegisterEntry::fromJson(parse(R"({"id": 5, "sale_id": null,
        "category": {"name": "Sangria"}, "company_payment_method": {"name": "Dinheiro"},
        "created_by": {"name": "Carla Souza"}, "description": "Retirada para depósito",
        "operation": "OUTGOING", "amount": 200.0, "created_at": "2024-03-05T10:15:00.000Z"})"));
    EXPECT_EQ(sangria.category, "Sangria");
    EXPECT_EQ(sangria.paymentMethod, "Dinheiro");
    EXPECT_DOUBLE_EQ(sangria.amount, 200.0);
    // An amount written without a point is an integer, and a JSON real is required.
    expectConversionError(
        [] {
            RegisterEntry::fromJson(parse(R"({"created_by": {}, "amount": 200,
                                           "created_at": "2024-03-05T10:15:00.000Z"})"));
        },
        "RegisterEntry.amount");
}

TEST(EntriesTest, DatesAndCreator) {
    FinanceEntry e = FinanceEntry::fromJson(parse(R"({"id": 9, "amount": "89.90",
        "created_at": "2024-03-05T10:15:00.000Z", "updated_at": "2024-03-05T10:16:00.000Z",
        "due_date": "2024-03-10", "deleted_at": null,
        "created_by": {"id": 4, "name": "Carla Souza"}})"));
    // A textual amount is read into a double, here 89.9.
    EXPECT_EQ(e.amount, 89.9);
    // A date-only due date reads as midnight of that day.
    EXPECT_EQ(e.dueDate, (DateTime{2024, 3, 10, 0, 0, 0, 0, false}));
    EXPECT_FALSE(e.deletedAt.has_value());
    EXPECT_EQ(e.createdBy["name"], "Carla Souza");
    // Each of these three keys is required; erasing any one must give an error naming exactly that
    // key.
    for (const char* missing : {"created_at", "updated_at", "created_by"}) {
        SCOPED_TRACE(missing);
        Json json = parse(R"({"created_at": "2024-03-05T10:15:00.000Z",
            "updated_at": "2024-03-05T10:15:00.000Z", "created_by": {}})");
        json.erase(missing);
        expectConversionError([&] { FinanceEntry::fromJson(json); },
                              std::string("FinanceEntry.") + missing);
    }
}

TEST(AppointmentTest, HistoryEntryKeepsItsTexts) {
    Appointment a = Appointment::fromJson(parse(R"({"id": 3, "status": "SCHEDULED",
        "started_at": "2024-03-05T14:00:00-03:00", "user_name": "Carla Souza",
        "changes_to_text": "Status alterado de Agendado para Confirmado",
        "created_at": "2024-03-01T09:00:00.000-03:00"})"));
    // The start time is kept as the original text, offset included, while created_at is parsed
    // into a DateTime.
    EXPECT_EQ(a.startedAt, "2024-03-05T14:00:00-03:00");
    EXPECT_EQ(a.changesToText, "Status alterado de Agendado para Confirmado");
    EXPECT_EQ(a.createdAt, (DateTime{2024, 3, 1, 9, 0, 0, 0, false}));
    // created_at is required, so a record with only an id is refused.
    expectConversionError([] { Appointment::fromJson(parse(R"({"id": 3})")); },
                          "Appointment.created_at");
}

TEST(SalePerProfessionalTest, TotalsMustBeRealNumbers) {
    SalePerProfessional row = SalePerProfessional::fromJson(parse(R"({"sales_count": 12,
        "services_total": 960.0, "products_total": 135.5, "products_services_total": 1095.5,
        "professional_name": "Bruna Lima"})"));
    EXPECT_EQ(row.productsServicesTotal, 1095.5);
    // An absent payments key still gives an empty array, not null.
    EXPECT_TRUE(row.payments.is_array());
    EXPECT_TRUE(row.payments.empty());
    // An integer total is refused, so each total must be sent as a real.
    expectConversionError(
        [] { SalePerProfessional::fromJson(parse(R"({"services_total": 960})")); },
        "SalePerProfessional.services_total");
}

} // namespace
} // namespace pdv::core
