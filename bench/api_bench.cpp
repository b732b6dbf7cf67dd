// The API client's share of an answer: the whole sales path (form D and form U reads, the
// nesting guard, the conversion into records, the session write) for a page of 100 sales and for
// 1000, beside the nesting guard alone and the bare JSON parse of the same bytes.
//   build/bench/pdv_bench --benchmark_filter=Api
#include "build_paths.h"
#include "core/api/answer_reading.h"
#include "core/api/api_service.h"
#include "core/session/scheduler.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

using namespace pdv::core;

// A sales list answer of `count` sales, copied from the fixture's sales.
std::string salesAnswer(int count) {
    std::ifstream in(std::string(KAVRIN_FIXTURES_DIR) + "/api/sales_list.json");
    std::stringstream text;
    text << in.rdbuf();
    const Json fixture = Json::parse(text.str());
    const Json& sales = fixture["content"]["sales"];
    Json answer = {{"content", {{"total", count}, {"sales", Json::array()}}}};
    for (int i = 0; i < count; ++i) {
        Json sale = sales[static_cast<std::size_t>(i) % sales.size()];
        sale["id"] = 5000 + i;
        answer["content"]["sales"].push_back(std::move(sale));
    }
    return answer.dump();
}

class CannedClient : public HttpClient {
public:
    explicit CannedClient(std::string body) : body_(std::move(body)) {}
    void send(HttpRequest, HttpCallback done) override {
        done(HttpResponse{200, {{"Content-Type", "application/json; charset=utf-8"}}, body_});
    }

private:
    std::string body_;
};

class NoStorage : public SessionStorage {
public:
    std::optional<std::string> load() override { return std::nullopt; }
    bool save(const std::string&) override { return true; }
    std::optional<std::string> setAside() override { return std::nullopt; }
};

void ApiGetSales(benchmark::State& state) {
    const std::string body = salesAnswer(static_cast<int>(state.range(0)));
    CannedClient http(body);
    ManualScheduler scheduler;
    NoStorage storage;
    SessionStore session(scheduler, storage);
    ApiService api(http, session, "https://api.example");
    const DateTime day{.year = 2024, .month = 3, .day = 5};
    for (auto _ : state) {
        std::size_t received = 0;
        api.sales(day, 4, [&](ApiResult<std::vector<Sale>> sales) {
            received = sales ? sales->size() : 0;
        });
        benchmark::DoNotOptimize(received);
        scheduler.runPending();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(ApiGetSales)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void ApiNestingGuard(benchmark::State& state) {
    const std::string body = salesAnswer(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(jsonNestingDepth(body));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ApiNestingGuard)->Unit(benchmark::kMillisecond);

void ApiBareParse(benchmark::State& state) {
    const std::string body = salesAnswer(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::parse(body));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ApiBareParse)->Unit(benchmark::kMillisecond);

} // namespace
