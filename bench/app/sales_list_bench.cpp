// The sales list filled from a backend answer of 1,000 sales and paged through: the time from the
// answer's body to the first page painted (parse, records, table model, the page's action
// buttons, paint), the answer's share alone (parse and records), the screen's share (from the
// records), and one page turn (the next ten rows with their
// buttons, painted). Aims: under 50 ms to the first page, under 16 ms a page turn.
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "app/views/reports/sales_list_view.h"
#include "build_paths.h"
#include "core/json.h"
#include "core/json_document.h"
#include "core/models/element_reader.h"
#include "core/models/sale.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using pdv::core::Json;

// A sales answer of `count` sales, made from the fixture's sales with new ids, some
// cancelled, some issued.
const std::string& answerBody(int count) {
    static std::map<int, std::string> bodies;
    std::string& body = bodies[count];
    if (!body.empty())
        return body;
    std::ifstream file(KAVRIN_FIXTURES_DIR + "/api/sales_list.json");
    std::stringstream text;
    text << file.rdbuf();
    const Json fixture = Json::parse(text.str());
    const Json& samples = fixture["content"]["sales"];
    Json sales = Json::array();
    for (int i = 0; i < count; ++i) {
        Json sale = samples[std::size_t(i) % samples.size()];
        sale["id"] = 100000 + i;
        sale["status"] = i % 17 == 0 ? "DELETED" : i % 5 == 0 ? "ISSUED" : "DONE";
        sales.push_back(std::move(sale));
    }
    body = Json{{"content", Json{{"sales", sales}, {"total", count}}}}.dump();
    return body;
}

// The answer read as ApiService reads it: a JsonDocument, the sales converted from its elements.
std::vector<pdv::core::Sale> salesOf(const std::string& body) {
    auto document = pdv::core::JsonDocument::read(body);
    return pdv::core::recordsFromElementArray<pdv::core::Sale>(
        pdv::core::elementUnder(pdv::core::elementUnder(document->root(), "content"), "sales"),
        "Sale");
}

struct ShownList {
    pdv::app::reports::SalesListView view;
    ShownList() {
        view.resize(1280, 640);
        view.show();
        QApplication::processEvents();
    }
    void paint() {
        view.repaint(); // paints now, the page's buttons included
    }
};

void SalesListFirstPageFromAnswer(benchmark::State& state) {
    const std::string& body = answerBody(int(state.range(0)));
    ShownList list;
    for (auto _ : state) {
        list.view.setSales(salesOf(body), 1);
        list.paint();
    }
    state.counters["sales"] = double(list.view.model()->rowCount());
}
// 1,000 sales, and the backend's page of 100.
BENCHMARK(SalesListFirstPageFromAnswer)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);

// The share of the answer's body alone: the document read and the records, no screen.
void SalesAnswerToRecords(benchmark::State& state) {
    const std::string& body = answerBody(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(salesOf(body));
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(SalesAnswerToRecords)->Unit(benchmark::kMillisecond);

void SalesListFirstPageFromRecords(benchmark::State& state) {
    const auto sales = salesOf(answerBody(1000));
    ShownList list;
    for (auto _ : state) {
        list.view.setSales(sales, 1);
        list.paint();
    }
}
BENCHMARK(SalesListFirstPageFromRecords)->Unit(benchmark::kMillisecond);

void SalesListPageTurn(benchmark::State& state) {
    ShownList list;
    list.view.setSales(salesOf(answerBody(1000)), 1);
    list.paint();
    auto* table = list.view.table();
    for (auto _ : state) {
        if (table->pages()->page() + 1 >= table->pages()->pageCount())
            table->pages()->setPage(0);
        else
            table->nextPage();
        list.paint();
    }
}
BENCHMARK(SalesListPageTurn)->Unit(benchmark::kMillisecond);

} // namespace
