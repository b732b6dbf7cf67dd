// Converting the large backend answers into records: the text read into a JsonDocument and the
// records converted from its elements (AnswerToRecords), its two shares (DocumentRead,
// ConvertOnly), beside the JSON library's full parse of the same bytes (JsonParse, the former
// first step) and the conversion of a `Json` value already in memory (FromJsonValue).
//   build/bench/pdv_bench --benchmark_filter=Records
#include "core/json.h"
#include "core/json_document.h"
#include "core/models/element_reader.h"
#include "core/models/item.h"
#include "core/models/sale.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using pdv::core::Json;

// Cents to text with two decimals: 4591 gives "45" + "." + "91", and 3205 gives "32" + "." + "0" +
// "5" = "32.05".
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

// Payment 0 is a credit card in 3 parcels, payment 1 is cash with none; each amount is 110.00 plus
// the payment's index in cents.
Json salePayment(int saleId, int payment) {
    return Json{{"id", saleId * 10 + payment},
                {"parcels", payment == 0 ? 3 : 0},
                {"amount", money(11000 + payment)},
                {"company_payment_method_id", payment + 1},
                {"payment_method_name", payment == 0 ? "Cartão de Crédito" : "Dinheiro"},
                {"nsu", "004512"},
                {"payment_method_sefaz_id", payment == 0 ? "03" : "01"}};
}

// A sales answer: content.sales with 100 sales of 5 lines and 2 payments each.
std::string salesAnswer() {
    // One hundred sales with ids 1000 to 1099, each with five lines and two payments, all with the
    // same customer and salesman.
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
    // Written out as compact text, the bytes the benchmarks read.
    return Json{{"content", {{"sales", std::move(sales)}, {"total", 100}}}}.dump();
}

// A items answer: content with 10,000 items.
std::string itemsAnswer() {
    // Ten thousand items; every third item's available is the string "18.0" and the others a
    // number from 0 to 49, so the reader meets both kinds in one field.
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
        // Only services (every fourth item, i % 4 == 3) carry an amount; products have no such key
        // at all.
        if (i % 4 == 3) {
            item["amount"] = 45.0;
        }
        items.push_back(std::move(item));
    }
    // Here content is the array of items itself, with no key under it.
    return Json{{"content", std::move(items)}}.dump();
}

// Built once on the first call and shared by every sales benchmark, so building the answer is
// never timed.
const std::string& salesBytes() {
    static const std::string bytes = salesAnswer();
    return bytes;
}

const std::string& itemsBytes() {
    static const std::string bytes = itemsAnswer();
    return bytes;
}

// The answer's path: the text read into a JsonDocument, the records converted from its elements.
std::vector<pdv::core::Sale> salesOfAnswer(const std::string& bytes) {
    // Reads the whole text, then walks content and then sales by element without building a Json
    // value.
    auto document = pdv::core::JsonDocument::read(bytes);
    const pdv::core::JsonElement sales =
        pdv::core::elementUnder(pdv::core::elementUnder(document->root(), "content"), "sales");
    // "Sale" is passed along with the array to the conversion, for every element converted.
    return pdv::core::recordsFromElementArray<pdv::core::Sale>(sales, "Sale");
}

std::vector<pdv::core::Item> itemsOfAnswer(const std::string& bytes) {
    auto document = pdv::core::JsonDocument::read(bytes);
    return pdv::core::recordsFromElementArray<pdv::core::Item>(
        pdv::core::elementUnder(document->root(), "content"), "Item");
}

// The JSON library's full parse of the same bytes, for reference (small answers still take it).
void BM_RecordsSalesJsonParse(benchmark::State& state) {
    // SetBytesProcessed below makes the report show throughput: iterations times the answer's
    // size, per second.
    const std::string& bytes = salesBytes();
    for (auto _ : state) {
        Json answer = Json::parse(bytes);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Only the reading into a JsonDocument, the first share of AnswerToRecords.
void BM_RecordsSalesDocumentRead(benchmark::State& state) {
    const std::string& bytes = salesBytes();
    for (auto _ : state) {
        auto document = pdv::core::JsonDocument::read(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Reading and converting together, the answer's whole path.
void BM_RecordsSalesAnswerToRecords(benchmark::State& state) {
    const std::string& bytes = salesBytes();
    for (auto _ : state) {
        auto sales = salesOfAnswer(bytes);
        benchmark::DoNotOptimize(sales);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_RecordsSalesConvertOnly(benchmark::State& state) {
    // The document is read once outside the loop, so only the conversion is timed; with no bytes
    // processed set, no throughput is reported.
    const auto document = pdv::core::JsonDocument::read(salesBytes());
    const pdv::core::JsonElement sales =
        pdv::core::elementUnder(pdv::core::elementUnder(document->root(), "content"), "sales");
    for (auto _ : state) {
        auto records = pdv::core::recordsFromElementArray<pdv::core::Sale>(sales, "Sale");
        benchmark::DoNotOptimize(records);
    }
}

// A `Json` value already in memory converted through fromJson (written out and read again).
void BM_RecordsSalesFromJsonValue(benchmark::State& state) {
    // The answer is parsed once; each iteration converts only the sales array already in memory.
    const Json answer = Json::parse(salesBytes());
    for (auto _ : state) {
        auto sales = pdv::core::salesFromJsonArray(answer["content"]["sales"]);
        benchmark::DoNotOptimize(sales);
    }
}

void BM_RecordsItemsJsonParse(benchmark::State& state) {
    const std::string& bytes = itemsBytes();
    for (auto _ : state) {
        Json answer = Json::parse(bytes);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_RecordsItemsDocumentRead(benchmark::State& state) {
    const std::string& bytes = itemsBytes();
    for (auto _ : state) {
        auto document = pdv::core::JsonDocument::read(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The items answer's whole path, reading and converting.
void BM_RecordsItemsAnswerToRecords(benchmark::State& state) {
    const std::string& bytes = itemsBytes();
    for (auto _ : state) {
        auto items = itemsOfAnswer(bytes);
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Every benchmark reports in milliseconds, since each handles a whole large answer.
BENCHMARK(BM_RecordsSalesJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsSalesDocumentRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsSalesAnswerToRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsSalesConvertOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsSalesFromJsonValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsItemsJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsItemsDocumentRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsItemsAnswerToRecords)->Unit(benchmark::kMillisecond);

} // namespace
