/*
 * Implements the shared end-to-end fixture. SetUp starts a sandbox server, opens a session store
 * over in-memory storage and points an ApiService at the sandbox. The helpers build on call and
 * value: they sign in, open a register, look up catalogue items, build cart rows, post sales, and
 * send raw requests with the session's headers. Each helper uses api, so it needs SetUp to have
 * finished without a fatal failure.
 */
#include "backend_fixture.h"

#include "core/models/field_reader.h"
#include "core/session/session_keys.h"

#include <algorithm>

namespace pdv::e2e {

// The order of steps matters. The sandbox must run before its base URL can be read, and the
// session must be open before ApiService takes a reference to it. If the sandbox fails,
// ASSERT_TRUE ends SetUp and leaves session and api null.
void BackendTest::SetUp() {
    sandbox = std::make_unique<test::SandboxProcess>();
    ASSERT_TRUE(sandbox->isRunning()) << sandbox->error().toStdString();
    session = std::make_unique<core::SessionStore>(scheduler, storage);
    session->open();
    api = std::make_unique<core::ApiService>(http, *session, sandbox->baseUrl().toStdString());
}

// The password is fixed; only the e-mail varies. ASSERT_TRUE returns from this helper only, so a
// caller that must stop has to check HasFatalFailure itself.
void BackendTest::signIn(const std::string& email) {
    auto result = call<bool>([&](auto done) { api->signin(email, "kavrin123", std::move(done)); });
    ASSERT_TRUE(result.has_value()) << result.error().describe();
}

// The id is taken from the first currentRegister entry. -1 stands for an empty list or an entry
// without an id.
std::int64_t BackendTest::openRegister(double startAmount) {
    EXPECT_TRUE(value<bool>([&](auto done) { api->openRegister(startAmount, std::move(done)); }));
    auto check = value<std::vector<core::CheckCashier>>(
        [&](auto done) { api->currentRegister(std::move(done)); });
    return check.empty() ? -1 : check[0].id.value_or(-1);
}

// items with no filter lists the unit's whole catalogue. A missing name records a non-fatal
// failure and gives a default Item, so the test can go on and fail later on its own checks.
core::Item BackendTest::catalogueItem(const std::string& name) {
    auto items = value<std::vector<core::Item>>(
        [&](auto done) { api->items(std::nullopt, std::move(done)); });
    auto found =
        std::ranges::find_if(items, [&](const core::Item& item) { return item.name == name; });
    if (found == items.end()) {
        ADD_FAILURE() << "no catalogue item named " << name;
        return {};
    }
    return *found;
}

// Missing or unparsable price text counts as 0. The subtotal is quantity times price minus
// discount, so 2 of "45.00" with 5 off gives 85. With no stock figure, available is 10.
core::CartRow BackendTest::cartRow(const core::Item& item, double quantity, double discount) {
    const double price = core::parseDecimalText(item.price.value_or("0")).value_or(0);
    return {.name = item.name.value_or(""),
            .quantity = quantity,
            .amount = price,
            .item_id = item.id.value_or(0),
            .item_type = item.type.value_or(""),
            .discount = discount,
            .subtotal = quantity * price - discount,
            .available = item.available.value_or(10),
            .weightScale = item.captureWeightOnScale,
            .items = item.items.value_or(core::Json::array())};
}

// The totals are rebuilt from the rows. Rows of 2×45 with 5 off and 1×30 give a subtotal of 120
// and a discount of 5, so createSale gets 115 first, then 120 and 5.
std::int64_t BackendTest::postSale(std::optional<std::int64_t> customerId, std::int64_t cashierId,
                                   std::int64_t salesmanId, const std::vector<core::CartRow>& rows,
                                   const std::vector<core::PaymentEntry>& payments) {
    double subtotal = 0, discount = 0;
    for (const auto& row : rows) {
        subtotal += row.quantity * row.amount;
        discount += row.discount;
    }
    auto posted = call<bool>([&](auto done) {
        api->createSale(customerId, subtotal - discount, subtotal, discount, cashierId, salesmanId,
                        rows, payments, std::move(done));
    });
    if (!posted) {
        ADD_FAILURE() << posted.error().describe();
        return -1;
    }
    // createSale leaves the new sale's id in the session under idXML, and that is where the id is
    // read. -1 means it was never written.
    return session->readInt(core::session_keys::idXML).value_or(-1);
}

// raw sends the request through the recording client with ApiService's current auth headers,
// skipping the service's own answer handling.
BackendTest::Raw BackendTest::raw(core::HttpMethod method, const std::string& target,
                                  std::optional<core::Json> body) {
    core::HttpRequest request;
    request.method = method;
    request.url = api->baseUrl() + target;
    request.headers = api->authHeader();
    if (body)
        request.body = body->dump();
    auto answer = call<core::HttpResponse>([&](auto done) {
        // A transport failure becomes a network ApiError, so call's single result type covers both
        // outcomes.
        http.send(request, [done = std::move(done)](core::HttpResult result) {
            if (result)
                done(std::move(*result));
            else
                done(std::unexpected(core::ApiError::network(result.error().message)));
        });
    });
    // A status of 0 with a null body means no answer came: a transport failure, or call giving up
    // waiting.
    if (!answer)
        return {0, nullptr};
    // The body is parsed without throwing. A body that is not JSON, such as an HTML page, is kept
    // whole as a JSON string.
    core::Json parsed = core::Json::parse(answer->body, nullptr, false);
    return {answer->status, parsed.is_discarded() ? core::Json(answer->body) : parsed};
}

} // namespace pdv::e2e
