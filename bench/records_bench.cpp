// Converting backend answers into records, beside the bare JSON parse of the same bytes: the
// conversion should cost at most half again the parse.
//   build/bench/pdv_bench --benchmark_filter=Records
#include "core/json.h"
#include "core/models/item.h"
#include "core/models/sale.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using pdv::core::Json;

std::string money(int cents) {
    return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") +
           std::to_string(cents % 100);
}

Json saleLine(int saleId, int line) {
    const int id = saleId * 10 + line;
    return Json{{"id", id},
                {"item_id", 500 + line},
                {"used_points", 0},
                {"parent_id", nullptr},
                {"origin_id", 0},
                {"item_type", line % 2 == 0 ? "Product" : "Service"},
                {"item_name", "Pomada Modeladora Efeito Matte 150g"},
                {"discount_reason", nullptr},
                {"measurement_id", "UN"},
                {"csosn_id", "102"},
                {"pis_id", "49"},
                {"cofins_id", "49"},
                {"ncm_id", "33059000"},
                {"cfop", "5102"},
                {"price", money(4590 + line)},
                {"discount", "0.00"},
                {"qty", "1.000"},
                {"subtotal", money(4590 + line)},
                {"items", Json::array()}};
}

Json salePayment(int saleId, int payment) {
    return Json{{"id", saleId * 10 + payment},
                {"parcels", payment == 0 ? 3 : 0},
                {"amount", money(11000 + payment)},
                {"company_payment_method_id", payment + 1},
                {"payment_method_name", payment == 0 ? "Cartão de Crédito" : "Dinheiro"},
                {"nsu", "004512"},
                {"payment_method_sefaz_id", payment == 0 ? "03" : "01"}};
}

// A getSales answer: content.sales with 100 sales of 5 lines and 2 payments each.
std::string salesAnswer() {
    Json sales = Json::array();
    for (int s = 0; s < 100; ++s) {
        Json lines = Json::array();
        for (int l = 0; l < 5; ++l) {
            lines.push_back(saleLine(1000 + s, l));
        }
        Json payments = Json::array();
        for (int p = 0; p < 2; ++p) {
            payments.push_back(salePayment(1000 + s, p));
        }
        sales.push_back(Json{
            {"id", 1000 + s},
            {"created_by_id", 4},
            {"status", "DONE"},
            {"created_at", "2026-03-05T14:22:31.123-03:00"},
            {"emission_at", "2026-03-05T17:22:40Z"},
            {"deleted_at", nullptr},
            {"customer",
             {{"id", 31}, {"short_name", "Mariana Conceição"}, {"federal_tax_id", "52998224725"}}},
            {"deleted_by", nullptr},
            {"cashier", {{"id", 77}}},
            {"salesman", {{"id", 7}, {"name", "Bruna Lima"}}},
            {"professional_name", "Bruna Lima"},
            {"charged_name", "Carla Souza"},
            {"authorization_xml", nullptr},
            {"access_key", "CFe35260308427847000169599000000000010002503"},
            {"reason_for_cancel", nullptr},
            {"cancel_xml", nullptr},
            {"total", "229.50"},
            {"subtotal", "229.50"},
            {"discount", "0.00"},
            {"sale_items", std::move(lines)},
            {"sale_payments", std::move(payments)}});
    }
    return Json{{"content", {{"sales", std::move(sales)}, {"total", 100}}}}.dump();
}

// A getItens answer: content with 10,000 items.
std::string itemsAnswer() {
    Json items = Json::array();
    for (int i = 0; i < 10000; ++i) {
        Json item{{"id", i + 1},
                  {"origin_id", 0},
                  {"available", i % 3 == 0 ? Json("18.0") : Json(i % 50)},
                  {"capture_weight_on_scale", false},
                  {"name", "Shampoo Anticaspa Menta 300ml " + std::to_string(i)},
                  {"price", money(3250 + i % 100)},
                  {"photo", "http://127.0.0.1:8765/images/products/" + std::to_string(i) + ".jpg"},
                  {"cfop", "5102"},
                  {"ncm_id", "33051000"},
                  {"csosn_id", "102"},
                  {"pis_id", "49"},
                  {"cofins_id", "49"},
                  {"type", i % 4 == 3 ? "Service" : "Product"},
                  {"unit_id", "UN"}};
        if (i % 4 == 3) {
            item["amount"] = 45.0;
        }
        items.push_back(std::move(item));
    }
    return Json{{"content", std::move(items)}}.dump();
}

const std::string& salesBytes() {
    static const std::string bytes = salesAnswer();
    return bytes;
}

const std::string& itemsBytes() {
    static const std::string bytes = itemsAnswer();
    return bytes;
}

void BM_RecordsSalesParseOnly(benchmark::State& state) {
    const std::string& bytes = salesBytes();
    for (auto _ : state) {
        Json answer = Json::parse(bytes);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_RecordsSalesParseAndConvert(benchmark::State& state) {
    const std::string& bytes = salesBytes();
    for (auto _ : state) {
        Json answer = Json::parse(bytes);
        auto sales = pdv::core::salesFromJsonArray(answer["content"]["sales"]);
        benchmark::DoNotOptimize(sales);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_RecordsSalesConvertOnly(benchmark::State& state) {
    const Json answer = Json::parse(salesBytes());
    for (auto _ : state) {
        auto sales = pdv::core::salesFromJsonArray(answer["content"]["sales"]);
        benchmark::DoNotOptimize(sales);
    }
}

void BM_RecordsItemsParseOnly(benchmark::State& state) {
    const std::string& bytes = itemsBytes();
    for (auto _ : state) {
        Json answer = Json::parse(bytes);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_RecordsItemsParseAndConvert(benchmark::State& state) {
    const std::string& bytes = itemsBytes();
    for (auto _ : state) {
        Json answer = Json::parse(bytes);
        auto items = pdv::core::itensFromJsonArray(answer["content"]);
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_RecordsSalesParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsSalesParseAndConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsSalesConvertOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsItemsParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsItemsParseAndConvert)->Unit(benchmark::kMillisecond);

} // namespace
