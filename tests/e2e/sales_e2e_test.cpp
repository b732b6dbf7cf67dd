// A sale from an opened register to its cancellation, through the operations the point of sale
// really calls, read back through the records they give.
#include "backend_fixture.h"
#include "core/session/session_keys.h"

#include <algorithm>

namespace pdv::e2e {
namespace {

namespace keys = core::session_keys;
using core::ApiError;
using core::PaymentEntry;

// Unit 1's payment methods (Dinheiro, Cartão de Crédito).
constexpr std::int64_t kCash = 101;
// kCredit is used for every card payment below, with the instalment count given as text.
constexpr std::int64_t kCredit = 102;

// Every test starts signed in. A test that sells opens its own register first, because the seeded
// register is closed.
class SalesTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (!HasFatalFailure())
            signIn();
    }

    // Two shampoos with 4.80 off and the "Combo Corte + Barba": 145.00 due, 100.00 on the
    // credit card in three instalments and `cash` in cash.
    std::int64_t postCartSale(std::int64_t cashierId, double cash = 45.0) {
        // The combo's single row goes before the shampoo row here. The posted body is expected
        // with the product first, so the request lists combos last.
        std::vector<core::CartRow> rows = {
            cartRow(catalogueItem("Combo Corte + Barba"), 1),
            cartRow(catalogueItem("Shampoo Hidratante 300ml"), 2, 4.8)};
        // 100.00 goes on the card in three instalments. Cash of 45.00 settles the 145.00 exactly,
        // and a larger cash amount leaves change.
        std::vector<PaymentEntry> payments = {
            {.company_payment_method_id = kCredit, .amount = 100.0, .parcels = "3"},
            {.company_payment_method_id = kCash, .amount = cash}};
        return postSale(kMariana, cashierId, kAna, rows, payments);
    }

    core::Sale sale(std::int64_t id) {
        return value<core::Sale>([&](auto done) { api->sale(id, std::move(done)); });
    }

    // −1 when the item has no available quantity, so a missing count cannot equal a real stock
    // value.
    double stockOf(const std::string& name) { return catalogueItem(name).available.value_or(-1); }
};

TEST_F(SalesTest, NoRegisterIsOpenAtFirstAndASaleNeedsAnOpenOne) {
    // With no register open the answer is still one entry, whose id is the noneOpen value.
    auto check = value<std::vector<core::CheckCashier>>(
        [&](auto done) { api->currentRegister(std::move(done)); });
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].id, core::CheckCashier::noneOpen);

    // idXML is set to 77 first, so a refused sale that leaves it alone can be seen.
    session->write(keys::idXML, std::int64_t{77});
    auto refused = call<bool>([&](auto done) {
        // Register id 1 is closed, so the sale is refused with 422, and the error's value is an
        // array.
        api->createSale(
            std::nullopt, 45.0, 45.0, 0, 1, kAna, {cartRow(catalogueItem("Corte Masculino"), 1)},
            {PaymentEntry{.company_payment_method_id = kCash, .amount = 45.0}}, std::move(done));
    });
    ASSERT_FALSE(refused) << "yesterday's register is closed";
    EXPECT_EQ(refused.error().kind, ApiError::Kind::ServerValue);
    EXPECT_EQ(refused.error().status, 422);
    EXPECT_TRUE(refused.error().value.is_array());
    EXPECT_EQ(session->readInt(keys::idXML), 77) << "a refused sale writes no id";
}

TEST_F(SalesTest, PostedSaleReadsBackEverywhere) {
    const double stock = stockOf("Shampoo Hidratante 300ml");
    const std::int64_t cashier = openRegister(150.0);
    ASSERT_GT(cashier, 0);
    const std::int64_t id = postCartSale(cashier);
    ASSERT_GT(id, 0);

    // Exactly one POST to the sale endpoint went out. Its body is read to check the item order and
    // the combo's two children.
    const auto posted = http.matching("/private/v1/pos");
    ASSERT_EQ(posted.size(), 1u);
    const core::Json body = core::Json::parse(posted[0].body.value_or(""));
    EXPECT_EQ(body["sale_items"][0]["item_type"], "Product") << "combos go last";
    EXPECT_EQ(body["sale_items"][1]["children_attributes"].size(), 2u);

    // The sale and saleDetails endpoints must convert to the same fields.
    for (bool show : {false, true}) {
        auto read = call<core::Sale>([&](auto done) {
            show ? api->saleDetails(id, std::move(done)) : api->sale(id, std::move(done));
        });
        ASSERT_TRUE(read) << read.error().describe();
        EXPECT_EQ(read->id, id);
        EXPECT_EQ(read->status, "DONE");
        EXPECT_EQ(read->customerName, "Mariana Albuquerque");
        EXPECT_DOUBLE_EQ(read->total, 145.0);
        EXPECT_DOUBLE_EQ(read->discount, 4.8);
        ASSERT_EQ(read->saleItems.size(), 2u);
        EXPECT_EQ(read->saleItems[1].itemType, "Combo");
        EXPECT_EQ(read->saleItems[1].items.size(), 2u) << "the combo's components";
        ASSERT_EQ(read->salePayments.size(), 2u);
        // The card payment comes first with its 3 instalments and an NSU. The cash payment comes
        // second with sefazID "01".
        EXPECT_EQ(read->salePayments[0].parcels, 3);
        EXPECT_FALSE(read->salePayments[0].nsu.empty()) << "card payments get an NSU";
        EXPECT_EQ(read->salePayments[1].sefazID, "01");
        EXPECT_TRUE(read->hasProducts());
    }

    // The sale's own creation time picks the day, so only this sale is listed.
    const core::DateTime today = sale(id).createdAt.value_or(core::DateTime{});
    auto listed = [&](std::optional<std::int64_t> salesman) {
        return value<std::vector<core::Sale>>(
            [&](auto done) { api->sales(today, salesman, std::move(done)); });
    };
    auto all = listed(std::nullopt);
    ASSERT_EQ(all.size(), 1u) << "today's sales: only this one";
    EXPECT_EQ(all[0].id, id);
    // totalSales in the session is rewritten by each listing: 1 for the whole day, then 0 after
    // the filtered listing below.
    EXPECT_EQ(session->readInt(keys::totalSales), 1);
    EXPECT_EQ(listed(kAna).size(), 1u);
    EXPECT_TRUE(listed(4).empty()) << "another professional's";
    EXPECT_EQ(session->readInt(keys::totalSales), 0);
    // The filter goes into the URL as salesman_id, followed by source=PDV.
    EXPECT_TRUE(http.requests.back().url.ends_with("&salesman_id=4&source=PDV"));

    auto byCashier = value<std::vector<core::Sale>>(
        [&](auto done) { api->salesOfRegister(cashier, std::move(done)); });
    ASSERT_EQ(byCashier.size(), 1u);
    EXPECT_EQ(byCashier[0].id, id);
    // Two shampoos were sold, so the stock falls by exactly 2.
    EXPECT_DOUBLE_EQ(stockOf("Shampoo Hidratante 300ml"), stock - 2) << "two sold";
}

TEST_F(SalesTest, ACardPaymentKeepsTheBrandAndNsuTheOperatorTyped) {
    const std::int64_t cashier = openRegister(0);
    const core::CartRow cut = cartRow(catalogueItem("Corte Masculino"), 1);
    // Mastercard (brand 2) with the terminal's number, then the same card without a number.
    const std::int64_t id = postSale(std::nullopt, cashier, kAna, {cut},
                                     {{.company_payment_method_id = kCredit,
                                       .amount = 30.0,
                                       .parcels = "2",
                                       .card_brand_id = 2,
                                       .nsu = "887766"},
                                      {.company_payment_method_id = kCredit,
                                       .amount = 15.0,
                                       .parcels = "1",
                                       .card_brand_id = 2}});
    ASSERT_GT(id, 0);
    // The last POST's body must carry the brand and the typed NSU unchanged.
    const core::Json posted =
        core::Json::parse(http.matching("/private/v1/pos").back().body.value_or(""));
    EXPECT_EQ(posted["sale_payments"][0]["card_brand_id"], 2);
    EXPECT_EQ(posted["sale_payments"][0]["nsu"], "887766");

    const core::Sale read = sale(id);
    ASSERT_EQ(read.salePayments.size(), 2u);
    EXPECT_EQ(read.salePayments[0].cardBrandId, 2);
    EXPECT_EQ(read.salePayments[0].cardBrandName, "Mastercard");
    EXPECT_EQ(read.salePayments[0].nsu, "887766") << "the operator's number, not one made up";
    EXPECT_EQ(read.salePayments[1].nsu, "") << "an NSU left empty stays empty";
    EXPECT_EQ(read.salePayments[1].cardBrandName, "Mastercard");

    // A brand the backend does not know is refused, and nothing is stored.
    session->write(keys::idXML, std::int64_t{id});
    auto refused = call<bool>([&](auto done) {
        // Brand 999 is not known to the backend and is refused with 422.
        api->createSale(std::nullopt, 45.0, 45.0, 0, cashier, kAna, {cut},
                        {PaymentEntry{.company_payment_method_id = kCredit,
                                      .amount = 45.0,
                                      .parcels = "1",
                                      .card_brand_id = 999}},
                        std::move(done));
    });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().status, 422);
    EXPECT_EQ(session->readInt(keys::idXML), id);
}

TEST_F(SalesTest, AComboTakesItsProductComponentsFromStockByTheLineQuantity) {
    // "Kit Cuidado Capilar": shampoo, conditioner and a hydration service, one of each.
    const double shampoo = stockOf("Shampoo Hidratante 300ml");
    const double conditioner = stockOf("Condicionador Reparador 300ml");
    // Quantity 2 of the kit: each product component falls by 2, and the total is 220.00, 110.00
    // per kit.
    const core::CartRow kit = cartRow(catalogueItem("Kit Cuidado Capilar"), 2);
    const std::int64_t id =
        postSale(std::nullopt, openRegister(0), kAna, {kit},
                 {PaymentEntry{.company_payment_method_id = kCash, .amount = kit.subtotal}});
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(stockOf("Shampoo Hidratante 300ml"), shampoo - 2);
    EXPECT_DOUBLE_EQ(stockOf("Condicionador Reparador 300ml"), conditioner - 2);
    const core::Sale read = sale(id);
    ASSERT_EQ(read.saleItems.size(), 1u);
    EXPECT_DOUBLE_EQ(read.saleItems[0].qty, 2);
    EXPECT_DOUBLE_EQ(read.total, 220.0);
}

TEST_F(SalesTest, TheDayListGivesTheFirstHundredAndCountsThemAll) {
    const std::int64_t cashier = openRegister(0);
    const core::CartRow cut = cartRow(catalogueItem("Corte Masculino"), 1);
    const PaymentEntry cash{.company_payment_method_id = kCash, .amount = 45};
    // Posted all at once: each callback reads its sale's id from the session before the next
    // callback runs.
    std::vector<std::int64_t> ids;
    // Counts down once per callback, and the loop quits at zero. The 15-second timer ends the loop
    // even if some callbacks never come.
    int pending = 101;
    QEventLoop loop;
    // All 101 posts are started before the loop runs. The callbacks fire inside loop.exec().
    for (int i = 0; i < 101; ++i) {
        api->createSale(std::nullopt, 45, 45, 0, cashier, kAna, {cut}, {cash},
                        [&](core::ApiResult<bool> posted) {
                            EXPECT_TRUE(posted) << posted.error().describe();
                            if (posted)
                                ids.push_back(session->readInt(keys::idXML).value_or(-1));
                            if (--pending == 0)
                                loop.quit();
                        });
    }
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(ids.size(), 101u);
    // The smallest id is taken as the oldest sale.
    const std::int64_t oldest = std::ranges::min(ids);

    // Listed by the oldest sale's date: 100 come back while totalSales counts all 101, and the
    // oldest is the one left out.
    auto sales = value<std::vector<core::Sale>>([&](auto done) {
        api->sales(sale(oldest).createdAt.value_or(core::DateTime{}), std::nullopt,
                   std::move(done));
    });
    EXPECT_EQ(sales.size(), 100u);
    EXPECT_EQ(session->readInt(keys::totalSales), 101);
    EXPECT_TRUE(std::ranges::none_of(sales, [&](const auto& s) { return s.id == oldest; }))
        << "newest first: the oldest is on the second page";
}

TEST_F(SalesTest, PositionEntriesClosingAndReopening) {
    const std::int64_t cashier = openRegister(150.0);
    // Cash of 60.00 against 45.00 still due leaves 15.00 of change.
    ASSERT_GT(postCartSale(cashier, 60.0), 0) << "15.00 beyond what was due: change in cash";

    struct Entry {
        std::int64_t category;
        const char* description;
        double amount;
    };
    // Sangria (11), Complemento (12) and the expense Aluguel (14).
    for (const Entry& entry : {Entry{11, "", 20.0}, Entry{12, "", 5.5}, Entry{14, "Aluguel", 10.0}})
        EXPECT_TRUE(call<bool>([&](auto done) {
            api->createFinanceEntry(entry.category, entry.description, entry.amount,
                                    std::move(done));
        })) << entry.category;
    auto noCategory =
        call<bool>([&](auto done) { api->createFinanceEntry(0, "", 10.0, std::move(done)); });
    ASSERT_FALSE(noCategory);
    EXPECT_EQ(noCategory.error().status, 422);

    auto position = value<std::vector<core::RegisterPosition>>(
        [&](auto done) { api->registerPosition(cashier, std::move(done)); });
    ASSERT_EQ(position.size(), 1u);
    EXPECT_EQ(position[0].startAmount, "150.00");
    EXPECT_EQ(position[0].pickup, "20.00");
    EXPECT_EQ(position[0].complement, "5.50");
    EXPECT_EQ(position[0].outgoing, "10.00");
    // The closing counts only the 145.00 of the sale. It works out as 150 + 145 + 5.5 − 20 − 10 =
    // 270.50.
    EXPECT_EQ(position[0].closing, "270.50"); // 150 + 145 + 5.5 - 20 - 10
    EXPECT_EQ(position[0].payments.size(), 2u);

    auto movements = value<std::vector<core::RegisterEntry>>(
        [&](auto done) { api->registerEntries(cashier, std::move(done)); });
    // Movement 1 is the cash payment, recorded as the 45.00 kept: 60.00 paid less 15.00 change.
    ASSERT_EQ(movements.size(), 5u) << "two payments and three entries";
    EXPECT_DOUBLE_EQ(movements[1].amount, 45.0) << "cash kept after 15.00 of change";

    auto open =
        value<std::vector<core::Cashier>>([&](auto done) { api->registers(std::move(done)); });
    ASSERT_FALSE(open.empty());
    // The first register listed is the one opened in this test, so its creation time gives today's
    // date.
    const core::DateTime today = open.front().createdAt;
    auto ofTheDay = value<std::vector<core::FinanceEntry>>(
        [&](auto done) { api->financeEntries(today, std::move(done)); });
    EXPECT_EQ(ofTheDay.size(), 5u) << "only today's, not yesterday's";

    // The opening amount is lowered to 100.00, and the closed register shows 100.00.
    EXPECT_TRUE(
        value<bool>([&](auto done) { api->changeOpeningAmount(cashier, 100.0, std::move(done)); }));
    EXPECT_TRUE(value<bool>([&](auto done) { api->closeRegister(50.0, 220.5, std::move(done)); }));
    // Both amounts are sent in the query: 220.5 stays as given and 50.0 keeps one decimal.
    EXPECT_EQ(http.requests.back().url.substr(api->baseUrl().size()),
              "/private/v1/cashiers?end_amount=220.5&deposit=50.0");
    auto closed = value<std::vector<core::CheckCashier>>(
        [&](auto done) { api->currentRegister(std::move(done)); });
    EXPECT_EQ(closed.at(0).id, core::CheckCashier::noneOpen);
    auto registers =
        value<std::vector<core::Cashier>>([&](auto done) { api->registers(std::move(done)); });
    ASSERT_GE(registers.size(), 2u);
    // The register just closed is listed first, with its changed opening amount and the closing
    // amount sent.
    EXPECT_EQ(registers[0].id, cashier);
    EXPECT_EQ(registers[0].startAmount, "100.00");
    EXPECT_EQ(registers[0].endAmount, "220.50");
    EXPECT_EQ(registers[0].closedBy, "Caixa K.");

    // Reopening brings back the register just closed. Opening another one is then refused with
    // 422.
    EXPECT_TRUE(value<bool>([&](auto done) { api->reopenRegister(std::move(done)); }));
    auto reopened = value<std::vector<core::CheckCashier>>(
        [&](auto done) { api->currentRegister(std::move(done)); });
    EXPECT_EQ(reopened.at(0).id, cashier) << "the register just closed";
    auto second = call<bool>([&](auto done) { api->openRegister(0.0, std::move(done)); });
    ASSERT_FALSE(second) << "one open register per operator";
    EXPECT_EQ(second.error().status, 422);
}

TEST_F(SalesTest, CancellingMarksTheSaleAndGivesStockBack) {
    const double stock = stockOf("Shampoo Hidratante 300ml");
    const std::int64_t id = postCartSale(openRegister(0));
    ASSERT_GT(id, 0);
    const core::Sale posted = sale(id);

    // An empty reason is refused with kind Refused and value false, not as a server error.
    auto noReason = call<bool>([&](auto done) { api->cancelSale(posted, "", std::move(done)); });
    ASSERT_FALSE(noReason);
    EXPECT_EQ(noReason.error().kind, ApiError::Kind::Refused);
    EXPECT_EQ(noReason.error().value, false);

    EXPECT_TRUE(value<bool>(
        [&](auto done) { api->cancelSale(posted, "Cliente desistiu & saiu", std::move(done)); }));
    const core::Sale cancelled = sale(id);
    EXPECT_EQ(cancelled.status, "DELETED");
    EXPECT_EQ(cancelled.reasonForCancel, "Cliente desistiu & saiu")
        << "the ampersand stays in the reason";
    // canceledBy must be user id 2, and canceledAt must be set. Cancelling gives the two shampoos
    // back.
    EXPECT_EQ(cancelled.canceledBy, 2);
    EXPECT_TRUE(cancelled.canceledAt);
    EXPECT_DOUBLE_EQ(stockOf("Shampoo Hidratante 300ml"), stock) << "given back";

    auto again =
        call<bool>([&](auto done) { api->cancelSale(posted, "de novo", std::move(done)); });
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().kind, ApiError::Kind::Refused);
}

TEST_F(SalesTest, NfceIsIssuedAndMailedThroughTheBackend) {
    const std::int64_t id = postCartSale(openRegister(0));
    ASSERT_GT(id, 0);
    auto issued = value<core::Json>([&](auto done) { api->issueNfce(id, std::move(done)); });
    const std::string key = issued.value("access_key", "");
    // The access key must be 44 characters long. The authorization XML carries it as the
    // document's Id, prefixed by "NFe".
    EXPECT_EQ(key.size(), 44u);
    EXPECT_NE(issued.value("authorization_xml", "").find("Id=\"NFe" + key + "\""),
              std::string::npos);
    EXPECT_EQ(issued["invoice_serie"], "1");
    const core::Sale read = sale(id);
    EXPECT_EQ(read.status, "ISSUED");
    EXPECT_EQ(read.accessKey, key);
    // Issuing again must return exactly the same JSON.
    EXPECT_EQ(value<core::Json>([&](auto done) { api->issueNfce(id, std::move(done)); }), issued)
        << "issuing again answers the same document";

    EXPECT_TRUE(value<bool>(
        [&](auto done) { api->emailNfce(id, "cliente@exemplo.com.br", std::move(done)); }));
    // An address without "@" is refused as a server value whose error is a string.
    auto badAddress =
        call<bool>([&](auto done) { api->emailNfce(id, "sem-arroba", std::move(done)); });
    ASSERT_FALSE(badAddress);
    EXPECT_EQ(badAddress.error().kind, ApiError::Kind::ServerValue);
    EXPECT_TRUE(badAddress.error().value.is_string()) << "the error sits under \"message\"";

    // A sale of services only, on the same register, is refused for an NFC-e.
    const std::int64_t services =
        postSale(std::nullopt, read.cashierId.value_or(0), kAna,
                 {cartRow(catalogueItem("Corte Masculino"), 1)},
                 {PaymentEntry{.company_payment_method_id = kCash, .amount = 45.0}});
    auto refused = call<core::Json>([&](auto done) { api->issueNfce(services, std::move(done)); });
    ASSERT_FALSE(refused) << "an NFC-e needs a product";
    EXPECT_EQ(refused.error().kind, ApiError::Kind::ServerValue);
}

} // namespace
} // namespace pdv::e2e
