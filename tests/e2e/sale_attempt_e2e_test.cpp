// One identity per sale attempt, against the sandbox through the real Qt HTTP client: a sale
// stored whose answer was lost (the HTTP layer then sends the POST again on its own), a post sent
// again after a lost answer, a repeated key with another body, and the lookup by key.
#include "backend_fixture.h"
#include "core/sale/sale_attempt.h"
#include "core/sale/unconfirmed_sale_check.h"
#include "core/session/session_keys.h"

#include <chrono>

namespace pdv::e2e {
namespace {

namespace keys = core::session_keys;
using core::ApiError;
using core::PaymentEntry;

// Unit 1's "Dinheiro".
constexpr std::int64_t kAttemptCash = 101;

class SaleAttemptTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn();
        cashier = openRegister(100);
    }

    core::SaleHeader header(double total) const {
        return {.total = total, .subtotal = total, .cashier_id = cashier, .salesman_id = kAna};
    }

    core::ApiResult<bool> post(const std::string& key, double cash = 45.0) {
        const std::vector<core::CartRow> rows = {cartRow(catalogueItem("Corte Masculino"), 1)};
        const std::vector<PaymentEntry> payments = {
            {.company_payment_method_id = kAttemptCash, .amount = cash}};
        return call<bool>([&](auto done) {
            api->createSale(header(45.0), rows, payments, key, std::move(done));
        });
    }

    core::ApiResult<std::optional<core::Sale>> lookUp(const std::string& key) {
        return call<std::optional<core::Sale>>(
            [&](auto done) { api->saleAttempt(key, std::move(done)); });
    }

    std::vector<core::Sale> registerSales() {
        return value<std::vector<core::Sale>>(
            [&](auto done) { api->salesOfRegister(cashier, std::move(done)); });
    }

    core::StandardRandomSource random;
    std::int64_t cashier = -1;
};

TEST_F(SaleAttemptTest, ASaleStoredWhoseAnswerWasLostIsStoredOnce) {
    const std::string key = core::newSaleAttemptKey(random);
    // The sandbox stores the sale, then closes the connection before any byte of the answer; the
    // HTTP layer may send the POST again on its own.
    ASSERT_TRUE(sandbox->storeThenDropNext("POST", "/private/v1/pos"));
    const auto posted = post(key);
    if (!posted) {
        // The answer was lost for good: the post's fate is unknown, and asking by the key tells.
        EXPECT_EQ(core::postFailure(posted.error()), core::PostFailure::Unknown);
    }
    const auto sales = registerSales();
    ASSERT_EQ(sales.size(), 1u) << "one sale, however often the POST went out";
    const auto found = lookUp(key);
    ASSERT_TRUE(found && found->has_value());
    EXPECT_EQ((*found)->id, sales[0].id);
    if (posted) {
        EXPECT_EQ(session->readInt(keys::idXML), sales[0].id);
    }

    // Finishing again after the lost answer gives the stored sale back, never a second one.
    session->write(keys::idXML, core::Json(0));
    ASSERT_TRUE(post(key)) << "the same key and body: 201 with the sale already stored";
    EXPECT_EQ(session->readInt(keys::idXML), sales[0].id);
    EXPECT_EQ(registerSales().size(), 1u);
}

TEST_F(SaleAttemptTest, ASlowBackendStoresTheSaleOnceWhenTheCartIsFinishedAgain) {
    const std::string key = core::newSaleAttemptKey(random);
    // The first post waits 1.5 s in the backend; the client gives up after 0.3 s.
    ASSERT_TRUE(sandbox->setFault(
        {{"method", "POST"}, {"path", "/private/v1/pos"}, {"delay_ms", 1500}, {"times", 1}}));
    qtHttp.setTransferTimeout(std::chrono::milliseconds(300));
    const auto first = post(key);
    qtHttp.setTransferTimeout(std::chrono::seconds(30));
    ASSERT_FALSE(first);
    EXPECT_EQ(core::postFailure(first.error()), core::PostFailure::Unknown);
    const auto early = lookUp(key);
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->has_value()) << "not stored yet when first asked";
    // The operator finishes again: the same key, while the first is still in the backend.
    ASSERT_TRUE(post(key));
    const std::int64_t saleId = session->readInt(keys::idXML).value_or(-1);
    QEventLoop wait;
    QTimer::singleShot(1800, &wait, &QEventLoop::quit);
    wait.exec();
    const auto sales = registerSales();
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].id, saleId);
}

TEST_F(SaleAttemptTest, AKeyAnswersOnlyItsOwnSaleInItsOwnUnit) {
    const std::string key = core::newSaleAttemptKey(random);
    ASSERT_TRUE(post(key));
    const std::int64_t saleId = session->readInt(keys::idXML).value_or(-1);

    // The same key with another body: refused with 409, nothing stored.
    const auto other = post(key, 50.0);
    ASSERT_FALSE(other);
    EXPECT_EQ(other.error().status, 409);
    EXPECT_EQ(core::postFailure(other.error()), core::PostFailure::Unknown);
    EXPECT_EQ(registerSales().size(), 1u);

    const auto found = lookUp(key);
    ASSERT_TRUE(found && found->has_value());
    EXPECT_EQ((*found)->id, saleId);
    const auto unknown = lookUp(core::newSaleAttemptKey(random));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->has_value());

    // A key that cannot be one is refused; a post without a key is stored as before.
    EXPECT_EQ(raw(core::HttpMethod::Get, "/private/v1/pos/attempts/a%20b").status, 422);
    EXPECT_GT(postSale(std::nullopt, cashier, kAna, {cartRow(catalogueItem("Barba"), 1)},
                       {{.company_payment_method_id = kAttemptCash, .amount = 35.0}}),
              saleId);
    EXPECT_EQ(registerSales().size(), 2u);

    // Another unit knows nothing of the key.
    signIn("operador@kavrin.com.br");
    session->write(keys::companyId, core::Json(2));
    const auto elsewhere = lookUp(key);
    ASSERT_TRUE(elsewhere) << elsewhere.error().describe();
    EXPECT_FALSE(elsewhere->has_value());
}

} // namespace
} // namespace pdv::e2e
