// The sandbox served in process, with its real routes and server settings, against requests a
// careless or hostile client sends: amounts beyond money, a failure half way through a sale,
// slow connections, a huge body, and the tokens left over after a password change.
#include "sandbox/router.h"
#include "sandbox/routes/routes.h"
#include "sandbox/sandbox_state.h"
#include "sandbox/server_setup.h"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace pdv::sandbox {
namespace {

using core::Json;

class ServedSandbox : public ::testing::Test {
protected:
    // Seeds the demo data into an in-memory store, then puts the real server settings and every
    // route on one server. The server binds to a free loopback port, listens on its own thread,
    // and SetUp waits until it runs so that no test connects too early.
    void SetUp() override {
        Options options;
        options.seed = "demo";
        state_ = std::make_unique<SandboxState>(options, ":memory:");
        prepareStore(*state_);
        configureServer(server_);
        router_ = std::make_unique<Router>(server_, *state_);
        addAllRoutes(*router_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // Gives the state the address the server was actually bound to.
        state_->baseUrl = "http://127.0.0.1:" + std::to_string(port_);
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    // The listener must be stopped and joined before the members are destroyed. A std::thread
    // destroyed while still joinable ends the process.
    void TearDown() override {
        server_.stop();
        listener_.join();
    }

    // Each call makes a fresh client on the bound port. Its read timeout tells a server that never
    // answers apart from one that is slow.
    httplib::Client client(int timeoutSeconds = 20) {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(timeoutSeconds, 0);
        return c;
    }

    // Signs in as the demo operator (unit 1) and gives the token.
    std::string signIn() {
        auto res = client().Post("/auth/v1/signin",
                                 R"({"email": "operador@kavrin.com.br", "password": "kavrin123"})",
                                 "application/json");
        EXPECT_TRUE(res && res->status == 201);
        // On a failed sign-in this gives an empty token, so the test fails on the expectation
        // above instead of throwing inside the parse.
        return res ? Json::parse(res->body)["content"]["user"]["token"].get<std::string>() : "";
    }

    // Every private request carries the token as it is, plus company 1.
    httplib::Headers as(const std::string& token) {
        return {{"Authorization", token}, {"X-Company-Id", "1"}};
    }

    httplib::Result post(const std::string& token, const std::string& path, const Json& body) {
        return client().Post(path.c_str(), as(token), body.dump(), "application/json");
    }

    // Takes the state's lock so the read does not interleave with a request the server is handling
    // on another thread.
    std::int64_t count(const char* table) {
        std::lock_guard lock(state_->lock);
        auto row = state_->db.prepare(std::string("SELECT COUNT(*) FROM ") + table);
        row.step();
        return row.integer(0);
    }

    double shampooStock() {
        std::lock_guard lock(state_->lock);
        auto row = state_->db.prepare("SELECT available FROM items WHERE id = 1001");
        row.step();
        return row.real(0);
    }

    // A sale of one shampoo (39.90) paid in cash, on a register opened for it.
    Json saleBody(const std::string& token) {
        // Opening a register is a precondition for a sale. check_cashier then gives the open
        // register's id, which the body has to name.
        EXPECT_EQ(post(token, "/private/v1/cashiers", Json{{"start_amount", 100}})->status, 201);
        auto check = client().Get("/private/v1/cashiers/check_cashier", as(token));
        const std::int64_t cashier = Json::parse(check->body)["content"]["id"];
        return Json{{"customer_id", nullptr},
                    {"total", 39.9},
                    {"subtotal", 39.9},
                    {"discount", 0},
                    {"cashier_id", cashier},
                    {"salesman_id", 1},
                    {"sale_items", Json::array({{{"item_type", "Product"},
                                                 {"item_id", 1001},
                                                 {"price", 39.9},
                                                 {"qty", 1},
                                                 {"discount", 0},
                                                 {"subtotal", 39.9}}})},
                    {"sale_payments", Json::array({{{"company_payment_method_id", 101},
                                                    {"amount", 50},
                                                    {"parcels", " "}}})}};
    }

    // Members are destroyed in reverse order. The router goes before the server and the state it
    // was built on, and the state goes last.
    std::unique_ptr<SandboxState> state_;
    httplib::Server server_;
    std::unique_ptr<Router> router_;
    std::thread listener_;
    int port_ = 0;
};

// Gives a raw connected socket, or -1, for tests that must write bytes the HTTP client would never
// send.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(ServedSandbox, AmountsBeyondMoneyAreRefusedAndLeaveNothing) {
    const std::string token = signIn();
    const Json valid = saleBody(token);
    struct Case {
        const char* label;
        Json::json_pointer where;
        Json value;
    };
    // Each case breaks exactly one field of an otherwise valid sale with a number no price, amount
    // or quantity can reach, including one sent as text.
    const Case cases[] = {
        {"payment of 1e308", Json::json_pointer("/sale_payments/0/amount"), 1e308},
        {"payment beyond a trillion", Json::json_pointer("/sale_payments/0/amount"), 2e12},
        {"payment as a text of 1e308", Json::json_pointer("/sale_payments/0/amount"), "1e308"},
        {"price of 1e308", Json::json_pointer("/sale_items/0/price"), 1e308},
        {"quantity of 1e300", Json::json_pointer("/sale_items/0/qty"), 1e300},
        {"total of -1e308", Json::json_pointer("/total"), -1e308},
    };
    // These snapshots taken before the bad requests let the checks below prove that no refused
    // sale left a row, an entry or a stock change behind.
    const auto sales = count("sales");
    const auto entries = count("entries");
    const double stock = shampooStock();
    for (const Case& c : cases) {
        // The body is copied again for each case, so each request has only its own bad field.
        Json body = valid;
        body[c.where] = c.value;
        const auto res = post(token, "/private/v1/pos", body);
        ASSERT_TRUE(res) << c.label;
        EXPECT_EQ(res->status, 422) << c.label << ": " << res->body;
    }
    // An instalment count that does not fit an int is refused, not wrapped to 1.
    Json card = valid;
    // Switches the payment to method 102 and pays the exact total, so the instalment count is the
    // only field under test.
    card["sale_payments"][0]["company_payment_method_id"] = 102;
    card["sale_payments"][0]["amount"] = 39.9;
    // 4294967297 is 2^32 + 1, and −4294967295 is 1 modulo 2^32. Truncated to 32 bits, both become
    // 1.
    for (const Json& parcels : {Json(4294967297LL), Json("4294967297"), Json(-4294967295LL)}) {
        card["sale_payments"][0]["parcels"] = parcels;
        const auto res = post(token, "/private/v1/pos", card);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 422) << parcels.dump() << ": " << res->body;
    }
    EXPECT_EQ(count("sales"), sales);
    EXPECT_EQ(count("entries"), entries);
    EXPECT_EQ(shampooStock(), stock);

    // A closing amount beyond money must also be refused and must leave the register open.
    const auto closed = client().Delete("/private/v1/cashiers?end_amount=1e308", as(token));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->status, 422) << closed->body;
    EXPECT_EQ(client().Get("/private/v1/cashiers/check_cashier", as(token))->status, 200)
        << "the register stays open";

    // A valid sale still goes through afterwards, so the refusals left neither the register nor
    // the token unusable.
    const auto sold = post(token, "/private/v1/pos", valid);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->status, 201) << sold->body;
}

TEST_F(ServedSandbox, ASaleThatFailsHalfWayLeavesNothing) {
    const std::string token = signIn();
    const Json body = saleBody(token);
    {
        // The store fails on the sale's payments, after its row, lines and stock change.
        std::lock_guard lock(state_->lock);
        // A temporary trigger exists only on this connection. It makes any insert into
        // sale_payments abort with an error, after the sale's earlier writes.
        state_->db.exec("CREATE TEMP TRIGGER failing_payments BEFORE INSERT ON sale_payments "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    const auto sales = count("sales");
    const auto lines = count("sale_items");
    const double stock = shampooStock();
    const auto res = post(token, "/private/v1/pos", body);
    ASSERT_TRUE(res);
    // A 500 with the counts and the stock unchanged means the sale's earlier writes were rolled
    // back together.
    EXPECT_EQ(res->status, 500);
    EXPECT_EQ(count("sales"), sales);
    EXPECT_EQ(count("sale_items"), lines);
    EXPECT_EQ(shampooStock(), stock);
}

TEST_F(ServedSandbox, APasswordChangeEndsTheOtherSignIns) {
    const std::string kept = signIn();
    const std::string other = signIn();
    // Two sign-ins must give two distinct tokens, or the check below could not tell the sessions
    // apart.
    ASSERT_NE(kept, other);
    const auto changed = post(kept, "/private/v1/users/change_password",
                              Json{{"password", "kavrin123"}, {"new_password", "nova2senha"}});
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->status, 201) << changed->body;
    // The other session's token is refused once the password has changed, while the session that
    // changed it stays valid.
    EXPECT_EQ(client().Get("/private/v1/users/list", as(other))->status, 401);
    EXPECT_EQ(client().Get("/private/v1/users/list", as(kept))->status, 200)
        << "the session that changed the password goes on";
}

TEST_F(ServedSandbox, SlowConnectionsNeverHoldEveryWorker) {
    // Many more than a dozen clients that each send a byte of their request line now and then
    // (more than the workers of the library's default pool on any machine of ours).
    std::atomic<bool> done{false};
    std::vector<std::thread> slow;
    std::atomic<int> connected{0};
    // Forty connections each hold a request line that never ends.
    for (int i = 0; i < 40; ++i) {
        slow.emplace_back([&] {
            const int fd = connectTo(port_);
            if (fd < 0) {
                return;
            }
            ++connected;
            // MSG_NOSIGNAL keeps a connection the server drops from raising SIGPIPE, which would
            // end the test process. The loop stops on done or on the first failed send.
            while (!done && ::send(fd, "G", 1, MSG_NOSIGNAL) == 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            ::close(fd);
        });
    }
    // The real request is made only after all forty slow connections are in place.
    while (connected < 40) {
        std::this_thread::yield();
    }
    // The postal code route must answer within 15 seconds while the slow clients are still
    // connected.
    const auto res = client(15).Get("/ws/01310100/json/");
    // Set before the joins, so each slow thread ends after at most one more 300 ms sleep.
    done = true;
    for (auto& thread : slow) {
        thread.join();
    }
    ASSERT_TRUE(res) << "no answer while slow clients hold connections";
    EXPECT_EQ(res->status, 200);
}

TEST_F(ServedSandbox, DeeplyNestedBodiesAreRefused) {
    // 100,000 opening brackets followed by as many closing ones: nesting deep enough to exhaust
    // the stack of a parser that recurses.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const auto fault =
        client().Post("/__sandbox/faults", R"({"path": "/x", "status": 500, "body": )" + deep + "}",
                      "application/json");
    ASSERT_TRUE(fault) << "the sandbox stopped answering";
    EXPECT_EQ(fault->status, 400) << fault->body;
    const auto signin =
        client().Post("/auth/v1/signin", R"({"email": )" + deep + "}", "application/json");
    ASSERT_TRUE(signin);
    // The same depth inside a sign-in must end in a plain refusal, not a dropped connection.
    EXPECT_EQ(signin->status, 401);
}

TEST_F(ServedSandbox, AHugeBodyIsRefusedBeforeItIsRead) {
    const int fd = connectTo(port_);
    ASSERT_GE(fd, 0);
    // Without a receive timeout, a server that waited for the body would block recv for good.
    timeval wait{.tv_sec = 15, .tv_usec = 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const std::string head =
        "POST /auth/v1/signin HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/json\r\nContent-Length: 10737418240\r\n\r\n";
    ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(head.size()));
    // 64 bytes are enough for the status line. One byte stays zero, so the buffer ends as a C
    // string.
    char answer[64] = {};
    const ssize_t got = ::recv(fd, answer, sizeof answer - 1, 0);
    ::close(fd);
    ASSERT_GT(got, 0) << "no answer to a body of 10 GiB announced";
    EXPECT_TRUE(std::string_view(answer).starts_with("HTTP/1.1 413")) << answer;
}

} // namespace
} // namespace pdv::sandbox
