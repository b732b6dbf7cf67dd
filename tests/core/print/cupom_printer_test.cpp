/*
 * Tests CupomPrinter, which lays out a non-fiscal receipt from a JSON map under Cupom/infCFe
 * (emit, det, total, pgto) into printer bytes at a fixed time. cupomReceipt renders on 80 mm paper
 * and returns empty bytes after recording any failure. The tests pin the full line list, styles
 * and raw byte ends of a one-item receipt, and cover combos and several payments. They also check
 * a single payment object against an array, header lines for missing company data, failures on bad
 * amounts, and removal of control bytes from texts.
 */
#include "core/print/cupom_printer.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

using namespace std::string_literals;

using namespace styles;
using testing::goldenTime;
using testing::jsonFixture;
using testing::lineTexts;
using testing::lineWithText;
using testing::totalsRow;

Bytes cupomReceipt(const Json& cupom) {
    auto bytes = CupomPrinter(PaperSize::Mm80).bufferDanfe(cupom, goldenTime());
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes.value_or(Bytes{});
}

TEST(CupomPrinter, PrintsTheReceiptStepByStep) {
    const Bytes bytes = cupomReceipt(jsonFixture("cupom_one_line.json"));
    // Header, title, consumer CPF and print date come first, then the item table with the rest of
    // the item name on its own line. Totals, payments and a closing notice follow, with five blank
    // feed lines before the cut.
    EXPECT_EQ(lineTexts(bytes), (std::vector<std::string>{
                                    "Barbearia do Zé",
                                    "11.222.333/0001-81",
                                    "Rua das Flores, 120 - Centro, São Paulo - SP",
                                    "(11) 98765-4321",
                                    "<RULE>",
                                    "RECIBO SEM VALOR FISCAL",
                                    "CPF do consumidor: 123.456.789-09",
                                    "Data: 15/01/2026 14:30:05",
                                    "<RULE>",
                                    "DESCRICAO   QTD     VLUN      DESC         VLTOT",
                                    "Corte        1    R$ 40,00  R$ 0,00     R$ 40,00",
                                    "Masculino",
                                    "<RULE>",
                                    totalsRow("QTD DE ITENS", "1"),
                                    totalsRow("SUBTOTAL", "R$ 40,00"),
                                    totalsRow("DESCONTO", "R$ 0,00"),
                                    totalsRow("TOTAL", "R$ 40,00"),
                                    "<RULE>",
                                    totalsRow("FORMAS DE PAGAMENTO", "VALOR PAGO"),
                                    totalsRow("Dinheiro", "R$ 40,00"),
                                    "<RULE>",
                                    "  SIMPLES CONFERENCIA",
                                    "    SEM VALOR FISCAL",
                                    "",
                                    "",
                                    "",
                                    "",
                                    "",
                                    "<CUT>",
                                }));
    // The header, title and date each have their own style.
    EXPECT_EQ(lineWithText(bytes, "Barbearia do Zé").style(), S1);
    EXPECT_EQ(lineWithText(bytes, "(11) 98765-4321").style(), S2);
    EXPECT_EQ(lineWithText(bytes, "RECIBO SEM VALOR FISCAL").style(), S1);
    EXPECT_EQ(lineWithText(bytes, "Data: 15/01/2026 14:30:05").style(), S3);
    const ReceiptLine closing = lineWithText(bytes, "  SIMPLES CONFERENCIA");
    EXPECT_TRUE(closing.style().bold && closing.style().doubleWidth);

    const std::string text(bytes.begin(), bytes.end());
    // Besides the golden file, the raw stream is pinned at both ends: the command bytes before the
    // first text and those after the final feed lines.
    EXPECT_TRUE(text.starts_with("\x1Bt\x10\x1BM\x00\x1B"
                                 "a1\x1B"
                                 "a1\x1B"
                                 "E\x01"s));
    EXPECT_TRUE(text.ends_with("\x1B"
                               "a1\n\n\n\n\n\x1DV\x00\x1B@\x1Bt\x10\x1BM\x00"s));
    testing::expectGolden(bytes, "cupom_one_line.prn");
}

TEST(CupomPrinter, PrintsACombosLinesSeveralPaymentsAndUnmaskedNumbers) {
    const Bytes bytes = cupomReceipt(jsonFixture("cupom_combo.json"));
    const auto lines = lineTexts(bytes);
    const auto has = [&](const std::string& text) {
        return std::ranges::find(lines, text) != lines.end();
    };
    // CNPJ and phone are formatted only when they have the expected digit count; otherwise the
    // stored text prints unchanged.
    EXPECT_EQ(lines[1], "1122233300018") << "a CNPJ with a missing digit prints as stored";
    EXPECT_EQ(lines[2], "Avenida Brasil, 2000 - Campinas - SP");
    EXPECT_EQ(lines[3], "1932345678") << "a 10-digit phone prints as stored";
    EXPECT_EQ(lines[6], "Nenhum CPF/CNPJ informado.");
    EXPECT_TRUE(has(totalsRow("QTD DE ITENS", "4")));
    // An empty item vDesc prints as R$ 00,00 instead of failing, and a fractional quantity prints
    // with a decimal comma.
    EXPECT_TRUE(has("Hidratação  0,5   R$ 20,00  R$ 00,00    R$ 10,00")) << "empty vDesc";
    EXPECT_TRUE(has(totalsRow("Dinheiro", "R$ 30,00")));
    EXPECT_TRUE(has(totalsRow("Cartão de Crédito", "R$ 400,00")));
    EXPECT_TRUE(has(totalsRow("Outros", "R$ 95,00")));
    EXPECT_TRUE(has(totalsRow("TOTAL", "R$ 525,00")));
    testing::expectGolden(bytes, "cupom_combo.prn");
}

TEST(CupomPrinter, PrintsOnePaymentRowPerPayment) {
    Json cupom = jsonFixture("cupom_one_line.json");
    // pgto.MP may be a single object or an array. A count of 1 uses the object form and 2 or 3 use
    // the array; each entry prints exactly one row.
    Json& pgto = cupom["Cupom"]["infCFe"]["pgto"];
    for (int count = 1; count <= 3; ++count) {
        Json payments = Json::array();
        for (int i = 0; i < count; ++i) {
            payments.push_back({{"cMP", "Pix"}, {"vMP", "10.00"}});
        }
        pgto["MP"] = count == 1 ? payments[0] : payments;
        const auto lines = lineTexts(cupomReceipt(cupom));
        EXPECT_EQ(std::ranges::count(lines, totalsRow("Pix", "R$ 10,00")), count);
    }
    // Without pgto, the payment block and its rule are dropped, leaving four rules instead of the
    // five above.
    cupom["Cupom"]["infCFe"].erase("pgto");
    const auto lines = lineTexts(cupomReceipt(cupom));
    EXPECT_EQ(std::ranges::count(lines, "<RULE>"), 4) << "no payment block without pgto";
}

TEST(CupomPrinter, PrintsEmptyHeaderLinesForAbsentCompanyValues) {
    Json cupom = jsonFixture("cupom_one_line.json");
    Json& emit = cupom["Cupom"]["infCFe"]["emit"];
    emit.erase("company");
    emit.erase("phone");
    // Erased or null header fields still print as empty lines, so later header lines keep their
    // positions: the phone stays at index 3.
    emit["CNPJ"] = nullptr;
    const auto lines = lineTexts(cupomReceipt(cupom));
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[3], "");
}

TEST(CupomPrinter, FailsWithoutAByteOnAbsentOrNonNumericAmounts) {
    const Json base = jsonFixture("cupom_one_line.json");
    // Each entry spoils one amount with null, words, a comma decimal, NaN, an object or an empty
    // string. Each spoiled copy must fail with a non-empty error instead of giving bytes.
    const std::vector<std::pair<Json::json_pointer, Json>> spoils = {
        {Json::json_pointer("/Cupom/infCFe/det/prod/qCom"), nullptr},
        {Json::json_pointer("/Cupom/infCFe/det/prod/vUnCom"), "quarenta"},
        {Json::json_pointer("/Cupom/infCFe/det/prod/vDesc"), "1,00"},
        {Json::json_pointer("/Cupom/infCFe/det/prod/vItem"), nullptr},
        {Json::json_pointer("/Cupom/infCFe/total/vProd"), "NaN"},
        {Json::json_pointer("/Cupom/infCFe/total/vDesc"), nullptr},
        {Json::json_pointer("/Cupom/infCFe/total/vNF"), Json::object()},
        {Json::json_pointer("/Cupom/infCFe/pgto/MP/vMP"), ""},
    };
    for (const auto& [pointer, value] : spoils) {
        Json cupom = base;
        cupom[pointer] = value;
        const auto bytes = CupomPrinter().bufferDanfe(cupom, goldenTime());
        ASSERT_FALSE(bytes) << pointer.to_string();
        EXPECT_FALSE(bytes.error().empty());
    }
    // Input that is not an object also fails.
    EXPECT_FALSE(CupomPrinter().bufferDanfe(Json::array(), goldenTime()));
    EXPECT_FALSE(CupomPrinter().bufferDanfe(Json("texto"), goldenTime()));
}

TEST(CupomPrinter, KeepsPrinterCommandsOutOfDocumentTexts) {
    Json cupom = jsonFixture("cupom_one_line.json");
    // The s suffix keeps the embedded NUL inside the std::string. Only the control bytes are
    // dropped, so the printable characters between them stay in the name.
    cupom["Cupom"]["infCFe"]["emit"]["company"] = "Barbearia\x1B@\x1DV\x00"s + "do Zé";
    cupom["Cupom"]["infCFe"]["pgto"]["MP"]["cMP"] = "Dinheiro\x1B"
                                                    "E\x01";
    const Bytes bytes = cupomReceipt(cupom);
    EXPECT_EQ(lineTexts(bytes)[0], "Barbearia@Vdo Zé");
    const std::string text(bytes.begin(), bytes.end());
    // find equal to rfind means each command sequence occurs only once, the printer's own, so none
    // of them came from the texts.
    EXPECT_EQ(text.find("\x1B@"), text.rfind("\x1B@"));
    EXPECT_EQ(text.find("\x1D"
                        "V"),
              text.rfind("\x1D"
                         "V"));
}

} // namespace
} // namespace pdv::core::print
