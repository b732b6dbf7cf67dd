// Laying out the receipts of a 30-line sale, from document to bytes.
//   build/bench/pdv_bench --benchmark_filter=Receipt

#include "core/json.h"
#include "core/print/cupom_printer.h"
#include "core/print/fiscal_document_reader.h"
#include "core/print/fiscal_receipt_printer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace pdv::core;
using namespace pdv::core::print;

// Number of lines in both documents; 30 lines of 2 × 12.50 less 1.00 make 30 × 24.00 = 720.00, the
// total each document states.
constexpr int kLines = 30;

// A fixed print time, so every iteration lays out the same text.
const DateTime kPrintedAt{
    .year = 2026, .month = 1, .day = 15, .hour = 14, .minute = 30, .second = 5};

std::string lineName(int i) {
    return "Produto de beleza número " + std::to_string(i) + " ação";
}

// The cupom as JSON: vProd 750.0 less vDesc 30.0 gives vNF 720.0, paid by 20.00 in cash plus
// 700.00 by Pix.
Json cupomOf30Lines() {
    Json det = Json::array();
    for (int i = 1; i <= kLines; ++i) {
        det.push_back({{"prod",
                        {{"cProd", std::to_string(i)},
                         {"xProd", lineName(i)},
                         {"qCom", "2.0000"},
                         {"vUnCom", "12.50"},
                         {"indRegra", "A"},
                         {"vDesc", "1.00"},
                         {"vOutro", "0.00"},
                         {"vItem", "24.00"}}}});
    }
    return {{"Cupom",
             {{"infCFe",
               {{"emit",
                 {{"CNPJ", "11222333000181"},
                  {"full_address", "Rua das Flores,Centro,120,São Paulo,SP"},
                  {"phone", "11987654321"},
                  {"company", "Barbearia do Zé"}}},
                {"dest", {{"CPF", "12345678909"}}},
                {"det", det},
                {"total", {{"vProd", "750.0"}, {"vDesc", "30.0"}, {"vNF", "720.0"}}},
                {"pgto",
                 {{"MP", Json::array({{{"cMP", "Dinheiro"}, {"vMP", "20.00"}},
                                      {{"cMP", "Pix"}, {"vMP", "700.00"}}})}}}}}}}};
}

std::string cfeOf30Lines() {
    std::string xml = "<CFe><infCFe Id=\"CFe35260111222333000181590001234560000123456781\"><ide>"
                      "<nCFe>000123</nCFe><dEmi>20260115</dEmi><hEmi>143005</hEmi>"
                      "<assinaturaQRCODE>" +
                      std::string(344, 'Q') +
                      "</assinaturaQRCODE></ide><emit><CNPJ>11222333000181</CNPJ><xNome>Salão "
                      "Beleza Pura</xNome><enderEmit><xLgr>Rua das Flores</xLgr><nro>120</nro>"
                      "</enderEmit></emit><dest><CPF>12345678909</CPF></dest>";
    for (int i = 1; i <= kLines; ++i) {
        xml += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" + std::to_string(i) +
               "</cProd><xProd>" + lineName(i) +
               "</xProd><qCom>2.0000</qCom><vUnCom>12.50</vUnCom><vProd>25.00</vProd>"
               "<vDesc>1.00</vDesc><vItem>24.00</vItem></prod></det>";
    }
    xml += "<total><ICMSTot><vProd>750.00</vProd><vDesc>30.00</vDesc><vOutro>0.00</vOutro>"
           "</ICMSTot><vCFe>720.00</vCFe></total><pgto><MP><cMP>01</cMP><vMP>50.00</vMP></MP>"
           "<MP><cMP>17</cMP><vMP>700.00</vMP></MP><vTroco>30.00</vTroco></pgto></infCFe></CFe>";
    return xml;
}

void BM_CupomReceipt30Lines(benchmark::State& state) {
    // The document is built once outside the loop, so only bufferDanfe is timed; DoNotOptimize
    // keeps its bytes from being discarded.
    const Json cupom = cupomOf30Lines();
    const CupomPrinter printer;
    for (auto _ : state) {
        auto bytes = printer.bufferDanfe(cupom, kPrintedAt);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_CupomReceipt30Lines)->Unit(benchmark::kMicrosecond);

void BM_FiscalReceipt30Lines(benchmark::State& state) {
    // The XML is read once, outside the timing, and the result is dereferenced on the
    // understanding that the reading succeeded.
    const FiscalDocument document = *readFiscalDocument(cfeOf30Lines());
    const FiscalReceiptPrinter printer;
    for (auto _ : state) {
        auto bytes = printer.bufferDanfe(document, kPrintedAt);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_FiscalReceipt30Lines)->Unit(benchmark::kMicrosecond);

// The fiscal receipt from the authorised XML text: reading it, then laying it out.
void BM_FiscalReceiptFromXml30Lines(benchmark::State& state) {
    const std::string xml = cfeOf30Lines();
    const FiscalReceiptPrinter printer;
    for (auto _ : state) {
        // Reading and layout are timed together, so this benchmark less BM_FiscalReceipt30Lines is
        // the cost of reading the XML.
        auto bytes = printer.bufferDanfe(*readFiscalDocument(xml), kPrintedAt);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_FiscalReceiptFromXml30Lines)->Unit(benchmark::kMicrosecond);

} // namespace
