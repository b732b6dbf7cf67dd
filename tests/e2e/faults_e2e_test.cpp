// Every family's failure path through the sandbox's fault switches: the operation calls back
// once, with the kind of error its rules give, and leaves the session as it was (sign-in keeps
// what it wrote before the step that failed).
#include "backend_fixture.h"
#include "core/session/session_keys.h"

#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace pdv::e2e {
namespace {

namespace keys = core::session_keys;
using core::ApiError;
using Kind = core::ApiError::Kind;
using Finish = std::function<void(std::optional<ApiError>)>;
using Operation = std::function<void(const core::ApiService&, Finish)>;

// Adapts an operation of any result type to "finished, with or without an error".
template <class T, class Start> Operation operation(Start start) {
    // The result's value is dropped and only its error is kept. That lets operations of any result
    // type share one Case table. start and finish are copied into the lambdas, so they outlive the
    // scope that made them.
    return [start](const core::ApiService& api, Finish finish) {
        start(api, [finish](core::ApiResult<T> result) {
            finish(result ? std::nullopt : std::optional<ApiError>(result.error()));
        });
    };
}

// The sale has only its id set, which is all that cancelSale and reportIssuedCfe get from it in
// these cases.
core::Sale saleNumbered(std::int64_t id) {
    core::Sale sale;
    sale.id = id;
    return sale;
}

// Describes one sandbox switch for a route: the status and body to answer with, whether to drop
// the connection with no answer, and how long to hold the answer.
struct Fault {
    // setFault sends status and body only when set, so a zero status or null body leaves that part
    // of the answer to the sandbox.
    int status = 0; // 0: none
    const char* body = nullptr;
    bool drop = false;
    int delayMs = 0;
};

// The shared faults are: an error list under "messages", no error key at all, an error key that is
// null, an HTML page, and a connection dropped without any answer.
constexpr Fault serverMessages{503, R"({"messages":["Em manutenção"]})"};
constexpr Fault noErrorKey{500, "{}"};
constexpr Fault nullErrorKey{500, R"({"messages":null})"};
constexpr Fault htmlPage{502, "<html><body>Bad Gateway</body></html>"};
constexpr Fault dropped{0, nullptr, true};

// One row of the failure table, naming the route to break, the fault to set, the operation to run,
// and the error it must give.
struct Case {
    const char* name;
    const char* method;
    const char* path; // exact, without the query
    Fault fault;
    // run must call Finish exactly once. The test counts every call, and a second one fails the
    // case.
    Operation run;
    Kind kind;
    int status;             // 0: no answer
    const char* value = ""; // ServerValue: the value's JSON text
    const char* text = "";  // Exception: the message
};

class FaultsTest : public BackendTest {
protected:
    // SetUp signs in and seeds idXML, totalSales and cashierID with known numbers, so sessionState
    // can show whether a failing operation touched them. The HasFatalFailure check skips this when
    // the sandbox did not start, because api is then null.
    void SetUp() override {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn("operador@kavrin.com.br");
        session->write(keys::idXML, std::int64_t{77});
        session->write(keys::totalSales, std::int64_t{5});
        session->write(keys::cashierID, std::int64_t{9});
    }

    // method and the query-free path pick the route, and drop and delay_ms are always sent. The
    // return value reports whether the sandbox took the switch.
    bool setFault(const char* method, const char* path, const Fault& fault) {
        QJsonObject json{
            {"method", method}, {"path", path}, {"drop", fault.drop}, {"delay_ms", fault.delayMs}};
        if (fault.status)
            json["status"] = fault.status;
        if (fault.body)
            json["body"] = fault.body;
        return sandbox->setFault(json);
    }

    // What the session holds that an operation could change.
    core::Json sessionState() const {
        // Missing values become "" or -1, so two snapshots compare equal when both lack a field.
        // The company is reduced to its id.
        auto company = session->readCompany();
        return core::Json{{"authToken", session->readText(keys::authToken).value_or("")},
                          {"companyId", session->readInt(keys::companyId).value_or(-1)},
                          {"company", company ? company->id.value_or(-1) : -1},
                          {"idXML", session->readInt(keys::idXML).value_or(-1)},
                          {"totalSales", session->readInt(keys::totalSales).value_or(-1)},
                          {"cashierID", session->readInt(keys::cashierID).value_or(-1)}};
    }

    // Runs the case and checks the error; gives the number of callbacks seen so far through the
    // shared counter, which later event-loop turns may still raise.
    void run(const Case& c, const std::shared_ptr<int>& callbacks) {
        // SCOPED_TRACE tags every failure below with the case name, because all cases run inside
        // one test.
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setFault(c.method, c.path, c.fault));
        const core::Json before = sessionState();
        // There are two layers of result. call fails when no callback came within its wait. Its
        // value is the operation's error, which is empty when the operation succeeded despite the
        // fault.
        auto result = call<std::optional<ApiError>>([&](auto done) {
            // The counter is raised before done and outside call's wait. A second callback that
            // arrives after call has returned is therefore still counted.
            c.run(*api, [callbacks, done](std::optional<ApiError> error) {
                ++*callbacks;
                done(std::move(error));
            });
        });
        ASSERT_TRUE(result) << "the operation never called back";
        ASSERT_TRUE(result->has_value()) << "the operation succeeded";
        const ApiError& error = **result;
        EXPECT_EQ(error.kind, c.kind) << error.describe();
        EXPECT_EQ(error.status, c.status) << error.describe();
        // Only ServerValue compares the error's JSON value, only Exception compares its text, and
        // a Refused error must carry the JSON value false.
        if (c.kind == Kind::ServerValue) {
            EXPECT_EQ(error.value, core::Json::parse(c.value));
        } else if (c.kind == Kind::Exception) {
            EXPECT_EQ(error.text, c.text);
        } else if (c.kind == Kind::Refused) {
            EXPECT_EQ(error.value, false);
        }
        // Every case compares the session before and after. Clearing the faults afterwards keeps
        // the next case's route answering normally.
        EXPECT_EQ(sessionState(), before) << "a failure leaves the session as it was";
        EXPECT_TRUE(sandbox->clearFaults());
    }
};

TEST_F(FaultsTest, EveryFamilyFailsOnceWithTheKindItsRulesGive) {
    // One service row priced 45, used in both createSale cases.
    const core::CartRow cut{.name = "Corte Masculino",
                            .quantity = 1,
                            .amount = 45,
                            .item_id = 1022,
                            .item_type = "Service",
                            .subtotal = 45};
    const core::ApiService::CustomerFields someone{.contributorType = "CONTACT",
                                                   .shortName = "Ana"};
    const core::DateTime day{2026, 12, 16};

    // The same fault can give different kinds depending on the operation. serverMessages gives
    // items a ServerValue with the list, but gives currentRegister an Exception with a fixed text.
    // A 404 under "messages" reaches saleDetails as an Exception whose text wraps the list. null
    // content is a Parse error for most reads.
    const Case cases[] = {
        // Catalogue and sales.
        {"items, server message", "GET", "/private/v1/items/list", serverMessages,
         operation<std::vector<core::Item>>(
             [](const auto& api, auto done) { api.items("corte", done); }),
         Kind::ServerValue, 503, R"(["Em manutenção"])"},
        {"professionals, dropped", "GET", "/private/v1/users/list", dropped,
         operation<std::vector<core::Professional>>(
             [](const auto& api, auto done) { api.professionals(done); }),
         Kind::Network, 0},
        {"productsByBarcode, null content", "GET", "/private/v1/products/get_product_by_barcode",
         Fault{200, R"({"content":null})"},
         operation<std::vector<core::Product>>(
             [](const auto& api, auto done) { api.productsByBarcode(std::int64_t{7891}, done); }),
         Kind::Parse, 200},
        {"createSale, refused", "POST", "/private/v1/pos",
         Fault{422, R"({"messages":["Caixa fechado"]})"},
         operation<bool>([cut](const auto& api, auto done) {
             // A 422 with a message list reaches createSale's caller as a ServerValue that holds
             // that list.
             api.createSale(std::nullopt, 45, 45, 0, 9, 3, {cut},
                            {core::PaymentEntry{.company_payment_method_id = 101, .amount = 45}},
                            done);
         }),
         Kind::ServerValue, 422, R"(["Caixa fechado"])"},
        {"createSale, created without an id", "POST", "/private/v1/pos",
         Fault{201, R"({"content":{"sale":{"id":"12"}}})"},
         operation<bool>([cut](const auto& api, auto done) {
             // A 201 whose sale id is the string "12" gives a Parse error, so a created sale needs
             // an id this check accepts. The error keeps the 201 status.
             api.createSale(std::nullopt, 45, 45, 0, 9, 3, {cut}, {}, done);
         }),
         Kind::Parse, 201},
        {"sale, not JSON", "GET", "/private/v1/sales/12", htmlPage,
         operation<core::Sale>([](const auto& api, auto done) { api.sale(12, done); }), Kind::Parse,
         502},
        {"saleDetails, wrapped", "GET", "/private/v1/sales/12",
         Fault{404, R"({"messages":["Venda não encontrada"]})"},
         operation<core::Sale>([](const auto& api, auto done) { api.saleDetails(12, done); }),
         Kind::Exception, 404, "", "Exception: [Venda não encontrada]"},
        {"cancelSale, any other status", "DELETE", "/private/v1/pos/12", serverMessages,
         operation<bool>([](const auto& api, auto done) {
             // For cancelSale, any status other than 200 gives Refused with the value false,
             // whatever the body says.
             api.cancelSale(saleNumbered(12), "Cliente desistiu", done);
         }),
         Kind::Refused, 503},
        {"cancelSale, a 2xx that is not 200", "DELETE", "/private/v1/pos/12", Fault{204, "{}"},
         operation<bool>([](const auto& api, auto done) {
             // Even a 204, which is another success status, counts as Refused for cancelSale.
             api.cancelSale(saleNumbered(12), "Cliente desistiu", done);
         }),
         Kind::Refused, 204},
        {"cancelSale, dropped", "DELETE", "/private/v1/pos/12", dropped,
         operation<bool>([](const auto& api, auto done) {
             // A dropped connection gives Network with status 0 rather than Refused.
             api.cancelSale(saleNumbered(12), "Cliente desistiu", done);
         }),
         Kind::Network, 0},
        {"sales, server message", "GET", "/private/v1/sales/list", serverMessages,
         operation<std::vector<core::Sale>>(
             [day](const auto& api, auto done) { api.sales(day, std::nullopt, done); }),
         Kind::ServerValue, 503, R"(["Em manutenção"])"},
        {"salesOfRegister, error key null", "GET", "/private/v1/cashiers/9/sales", nullErrorKey,
         operation<std::vector<core::Sale>>(
             [](const auto& api, auto done) { api.salesOfRegister(9, done); }),
         Kind::Generic, 500},
        {"issueNfce, under message", "POST", "/private/v1/nfces",
         Fault{502, R"({"message":"SEFAZ fora do ar"})"},
         operation<core::Json>([](const auto& api, auto done) { api.issueNfce(12, done); }),
         Kind::ServerValue, 502, R"("SEFAZ fora do ar")"},
        {"emailNfce, under message", "GET", "/private/v1/nfces/print",
         Fault{422, R"({"message":"E-mail inválido"})"},
         operation<bool>(
             [](const auto& api, auto done) { api.emailNfce(12, "ana+nfe@exemplo.com", done); }),
         Kind::ServerValue, 422, R"("E-mail inválido")"},
        {"reportIssuedCfe, dropped", "PUT", "/private/v1/pos/cfe_issue", dropped,
         operation<core::Json>(
             [](const auto& api, auto done) { api.reportIssuedCfe(saleNumbered(12), done); }),
         Kind::Network, 0},
        // Cash register and finance.
        {"currentRegister, server error", "GET", "/private/v1/cashiers/check_cashier",
         serverMessages, operation<std::vector<core::CheckCashier>>([](const auto& api, auto done) {
             // currentRegister turns a server error into an Exception with its own fixed text. The
             // server's messages are not used.
             api.currentRegister(done);
         }),
         Kind::Exception, 503, "", "Failed to load check cashiers"},
        {"openRegister, no error key", "POST", "/private/v1/cashiers", noErrorKey,
         operation<bool>([](const auto& api, auto done) { api.openRegister(100, done); }),
         Kind::Generic, 500},
        {"closeRegister, dropped", "DELETE", "/private/v1/cashiers", dropped,
         operation<bool>([](const auto& api, auto done) { api.closeRegister(0, 100, done); }),
         Kind::Network, 0},
        {"registers, the plural key", "GET", "/private/v1/cashiers/list",
         Fault{200, R"({"content":{"cashiers":[]}})"},
         operation<std::vector<core::Cashier>>(
             [](const auto& api, auto done) { api.registers(done); }),
         Kind::Parse, 200},
        {"registerPosition, null content", "GET", "/private/v1/cashiers/9",
         Fault{200, R"({"content":null})"},
         operation<std::vector<core::RegisterPosition>>(
             [](const auto& api, auto done) { api.registerPosition(9, done); }),
         Kind::Parse, 200},
        {"createFinanceEntry, refused", "POST", "/private/v1/cashiers/entries",
         Fault{422, R"({"messages":["Categoria inválida"]})"},
         operation<bool>(
             [](const auto& api, auto done) { api.createFinanceEntry(14, "", 10, done); }),
         Kind::ServerValue, 422, R"(["Categoria inválida"])"},
        {"financeEntries, entries not a list", "GET", "/private/v1/entries/list",
         Fault{200, R"({"content":{"entries":{}}})"},
         operation<std::vector<core::FinanceEntry>>(
             [day](const auto& api, auto done) { api.financeEntries(day, done); }),
         Kind::Parse, 200},
        {"salesPerProfessional, not JSON", "GET", "/reports/sales_per_professional", htmlPage,
         operation<std::vector<core::SalePerProfessional>>(
             [day](const auto& api, auto done) { api.salesPerProfessional(day, day, done); }),
         Kind::Parse, 502},
        // Customers.
        {"customers, server message", "GET", "/private/v1/contacts/list", serverMessages,
         operation<std::vector<core::Customer>>(
             [](const auto& api, auto done) { api.customers("ana", done); }),
         Kind::ServerValue, 503, R"(["Em manutenção"])"},
        {"createCustomer, a 200 is not 201", "POST", "/private/v1/contacts", Fault{200, "{}"},
         operation<bool>(
             [someone](const auto& api, auto done) { api.createCustomer(someone, done); }),
         Kind::Generic, 200},
        {"updateCustomer, a 201 is not 200", "PUT", "/private/v1/contacts/101", Fault{201, "{}"},
         operation<bool>(
             [someone](const auto& api, auto done) { api.updateCustomer(101, someone, done); }),
         Kind::Generic, 201},
        // Appointments and stock.
        {"createAppointment, a 201 is not 200", "POST", "/appointments", Fault{201, "{}"},
         operation<bool>([day](const auto& api, auto done) {
             // createAppointment accepts 200 only. A 201 with an empty body gives a Generic error
             // that carries the 201.
             api.createAppointment(3, "", 101, 1024, day, day, done);
         }),
         Kind::Generic, 201},
        {"appointmentHistory, an object", "GET", "/appointments/5/history",
         Fault{200, R"({"appointments":[]})"},
         operation<std::vector<core::Appointment>>(
             [](const auto& api, auto done) { api.appointmentHistory(5, done); }),
         Kind::Parse, 200},
        {"materials, dropped", "GET", "/materials", dropped,
         operation<std::vector<core::Material>>(
             [](const auto& api, auto done) { api.materials(done); }),
         Kind::Network, 0},
        {"adjustStock, a 200 is not 201", "POST", "/private/v1/adjusts/1001", Fault{200, "{}"},
         operation<bool>(
             [](const auto& api, auto done) { api.adjustStock(1001, "Uso", "false", 1, done); }),
         Kind::Generic, 200},
        // Account.
        {"changePassword, under message", "POST", "/private/v1/users/change_password",
         Fault{422, R"({"message":"Senha fraca"})"},
         operation<bool>(
             [](const auto& api, auto done) { api.changePassword("kavrin123", "abc", done); }),
         Kind::ServerValue, 422, R"("Senha fraca")"},
        {"requestPasswordReset, under error", "POST", "/auth/v1/authentications/forgot_password",
         Fault{404, R"({"error":"Email não encontrado"})"},
         operation<bool>(
             [](const auto& api, auto done) { api.requestPasswordReset("a@b.com.br", done); }),
         Kind::ServerValue, 404, R"("Email não encontrado")"},
        {"requestPasswordReset, no error key", "POST", "/auth/v1/authentications/forgot_password",
         Fault{500, "{}"}, operation<bool>([](const auto& api, auto done) {
             // With no error key, requestPasswordReset gives an Exception with a fixed text, while
             // a message under "error" gives a ServerValue.
             api.requestPasswordReset("a@b.com.br", done);
         }),
         Kind::Exception, 500, "", "Unknown error occurred."},
        {"switchCompany, refused", "POST", "/private/v1/users/change_company", serverMessages,
         operation<bool>([](const auto& api, auto done) { api.switchCompany(2, done); }),
         Kind::ServerValue, 503, R"(["Em manutenção"])"},
        {"switchCompany, no token", "POST", "/private/v1/users/change_company",
         Fault{201, R"({"content":null})"},
         operation<bool>([](const auto& api, auto done) { api.switchCompany(2, done); }),
         Kind::Parse, 201},
    };

    // Each case gets its own counter, kept alive after run returns, so a late second callback has
    // somewhere to land.
    std::vector<std::shared_ptr<int>> callbacks;
    for (const Case& c : cases) {
        callbacks.push_back(std::make_shared<int>(0));
        run(c, callbacks.back());
    }
    // One more round trip lets any second callback of an earlier case arrive.
    EXPECT_TRUE(
        value<bool>([&](auto done) { api->requestPasswordReset("caixa@kavrin.com.br", done); }));
    // After the extra round trip, every case must have called back exactly once.
    for (std::size_t i = 0; i < callbacks.size(); ++i)
        EXPECT_EQ(*callbacks[i], 1) << cases[i].name;
}

// The client gives up after 150 ms while the sandbox holds the answer for 5 s. The error is
// Network, and call's 15 s wait never comes into play.
TEST_F(FaultsTest, AnAnswerThatNeverComesFailsWithTheClientsTimeout) {
    qtHttp.setTransferTimeout(std::chrono::milliseconds(150));
    ASSERT_TRUE(setFault("GET", "/appointments", Fault{.delayMs = 5000}));
    auto late = call<core::AppointmentList>([&](auto done) { api->appointments(std::move(done)); });
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error().kind, Kind::Network);
}

// services is held for 300 ms, and paymentMethods is sent right after it. The loop ends only when
// services answers. Seeing payments first shows that the second call did not wait for the first.
TEST_F(FaultsTest, ADelayedAnswerStillArrivesAfterALaterOne) {
    ASSERT_TRUE(setFault("GET", "/private/v1/services/list", Fault{.delayMs = 300}));
    std::vector<std::string> order;
    QEventLoop loop;
    api->services([&](core::ApiResult<std::vector<core::Service>> result) {
        EXPECT_TRUE(result);
        order.push_back("services");
        loop.quit();
    });
    api->paymentMethods([&](core::ApiResult<std::vector<core::PaymentMethod>> result) {
        EXPECT_TRUE(result);
        order.push_back("payments");
    });
    // A safety stop, so a services call that never answers cannot hang the test.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(order, (std::vector<std::string>{"payments", "services"}))
        << "nothing serialises two calls";
}

// Unlike most reads, null content here is a success. It gives one entry whose id is the noneOpen
// marker.
TEST_F(FaultsTest, ARegisterCheckWithNullContentMeansNoneOpen) {
    ASSERT_TRUE(
        setFault("GET", "/private/v1/cashiers/check_cashier", Fault{200, R"({"content":null})"}));
    auto check = value<std::vector<core::CheckCashier>>(
        [&](auto done) { api->currentRegister(std::move(done)); });
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].id, core::CheckCashier::noneOpen);
}

// Starts from an empty session: the sign-in itself is under test.
using SignInFaultsTest = BackendTest;

// failNext breaks only the next matching request. Sign-in has already stored the token, company id
// and complementID when it asks for the professionals, and those writes stay after that step
// fails. The professionals key is never written.
TEST_F(SignInFaultsTest, AFailingProfessionalListKeepsTheEarlierWrites) {
    ASSERT_TRUE(sandbox->failNext("GET", "/private/v1/users/list", 500,
                                  R"({"messages":["indisponível"]})"));
    auto failed = call<bool>(
        [&](auto done) { api->signin("caixa@kavrin.com.br", "kavrin123", std::move(done)); });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, Kind::ServerValue);
    EXPECT_EQ(failed.error().status, 500);
    EXPECT_FALSE(session->readText(keys::authToken).value_or("").empty());
    EXPECT_EQ(session->readInt(keys::companyId), 1);
    EXPECT_EQ(session->readInt(keys::complementID), 12);
    EXPECT_EQ(session->read(keys::professionals), nullptr);
}

// The answer has a token but no unit. The token is written, the parse then fails before any
// company id is stored, and the professionals request is never sent.
TEST_F(SignInFaultsTest, AnAnswerWithoutTheUnitStopsAfterTheToken) {
    ASSERT_TRUE(sandbox->failNext("POST", "/auth/v1/signin", 201,
                                  R"({"content":{"user":{"token":"t-1","id":2}}})"));
    auto failed = call<bool>(
        [&](auto done) { api->signin("caixa@kavrin.com.br", "kavrin123", std::move(done)); });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, Kind::Parse);
    EXPECT_EQ(session->readText(keys::authToken), "t-1");
    EXPECT_EQ(session->read(keys::companyId), nullptr);
    EXPECT_TRUE(http.matching("/private/v1/users/list").empty());
}

} // namespace
} // namespace pdv::e2e
