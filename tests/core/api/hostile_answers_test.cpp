// Backend answers damaged at random (flipped bytes, cut bodies, values of another type) go through
// the reading operations: each must answer its callback exactly once, never crash.
#include "api_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

using namespace pdv::core;
using namespace pdv::core::testing;

namespace {

// Every place of a JSON value, as JSON pointers.
void collectPointers(const Json& value, const Json::json_pointer& at,
                     std::vector<Json::json_pointer>& out) {
    // Each node is added before its children, and the root is the empty pointer, so the whole body
    // gets retyped as well.
    out.push_back(at);
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            collectPointers(child, at / key, out);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            collectPointers(value[i], at / i, out);
        }
    }
}

// The body with one value replaced by one of another type, for every value and type.
void retypedVariants(const Json& root, std::vector<std::string>& out) {
    // There is one replacement per JSON type. A variant is made only where the replacement's type
    // differs from the node's current type.
    static const Json others[] = {Json(nullptr), Json("x"),      Json(-1),  Json(1e308),
                                  Json::array(), Json::object(), Json(true)};
    std::vector<Json::json_pointer> pointers;
    collectPointers(root, Json::json_pointer(), pointers);
    for (const auto& pointer : pointers) {
        for (const Json& other : others) {
            if (other.type() == root[pointer].type()) {
                continue;
            }
            Json copy = root;
            // Assigning through the root pointer replaces the entire document.
            copy[pointer] = other;
            out.push_back(copy.dump());
        }
    }
}

std::vector<std::string> damagedBodies(const std::string& body, std::mt19937& random) {
    std::vector<std::string> out;
    // Each of sixty rounds adds a body with three bytes overwritten by random values and a prefix
    // cut at a random length; every retyped variant follows. The fixture must be non-empty, since
    // the distribution's upper bound is its size minus one.
    for (int i = 0; i < 60; ++i) {
        std::string flipped = body;
        std::uniform_int_distribution<std::size_t> at(0, flipped.size() - 1);
        for (int flips = 0; flips < 3; ++flips) {
            flipped[at(random)] = static_cast<char>(random());
        }
        out.push_back(flipped);
        out.push_back(body.substr(0, at(random)));
    }
    retypedVariants(Json::parse(body), out);
    return out;
}

struct Reader {
    const char* fixture;
    std::function<void(ApiService&, int&)> call;
};

template <class T> ApiCallback<T> count(int& calls) {
    // The callback only counts calls and ignores the result, so a second call, or none at all,
    // shows up in the count.
    return [&calls](ApiResult<T>) { ++calls; };
}

} // namespace

TEST(HostileAnswers, EveryDamagedAnswerEndsInExactlyOneCallback) {
    const Reader readers[] = {
        {"sales_list.json",
         [](ApiService& a, int& c) {
             a.sales(DateTime{}, std::nullopt, count<std::vector<Sale>>(c));
         }},
        {"sale.json", [](ApiService& a, int& c) { a.sale(1, count<Sale>(c)); }},
        {"items_list.json",
         [](ApiService& a, int& c) { a.items(std::nullopt, count<std::vector<Item>>(c)); }},
        {"check_cashier.json",
         [](ApiService& a, int& c) { a.currentRegister(count<std::vector<CheckCashier>>(c)); }},
        {"cashier_position.json",
         [](ApiService& a, int& c) {
             a.registerPosition(1, count<std::vector<RegisterPosition>>(c));
         }},
        {"appointments.json",
         [](ApiService& a, int& c) { a.appointments(count<AppointmentList>(c)); }},
        {"signin.json", [](ApiService& a, int& c) { a.signin("a", "b", count<bool>(c)); }},
    };
    // A fixed seed makes the damaged bodies the same on every run, so a failure repeats.
    std::mt19937 random(20240305);
    for (const Reader& reader : readers) {
        const std::string body = fixture(reader.fixture);
        for (const std::string& damaged : damagedBodies(body, random)) {
            ApiFixture f;
            // Signin is answered with 201 and the others with 200, so the damage rather than the
            // status decides which path runs.
            const int status = std::string(reader.fixture) == "signin.json" ? 201 : 200;
            f.http.answer(status, damaged);
            // Queued after the damaged answer for any follow-up request the operation sends; if
            // none is sent, it is never taken.
            f.http.answer(200, fixture("users_list.json"));
            int calls = 0;
            reader.call(f.api, calls);
            f.settle();
            // ASSERT stops at the first damaged body whose callback count is not exactly one.
            ASSERT_EQ(calls, 1) << reader.fixture;
        }
    }
}
