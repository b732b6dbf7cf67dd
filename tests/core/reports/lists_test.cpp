// The rules of the sales list and of the entries list: row texts, looks, actions and exports.
#include "core/reports/entries_list.h"
#include "core/reports/sales_list.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// A DONE-style sale at 14:22:31 with a total of 1234.5, a discount of 10, and a salesman object
// named Ana Souza. Only the id, status and register vary.
Sale sale(std::int64_t id, std::optional<std::string> status, std::int64_t cashier) {
    Sale s;
    s.id = id;
    s.status = std::move(status);
    s.cashierId = cashier;
    s.createdAt = DateTime{2026, 3, 5, 14, 22, 31};
    s.total = 1234.5;
    s.discount = 10;
    s.salesman = Json{{"id", 3}, {"name", "Ana Souza"}};
    return s;
}

// Each entry has an amount of 50, a time of 09:05 and a creator object. The arguments set the
// operation, related type and id, and register.
FinanceEntry entry(std::optional<std::string> operation, std::optional<std::string> type,
                   std::optional<std::int64_t> relatable, std::optional<std::int64_t> cashier) {
    FinanceEntry e;
    e.operation = std::move(operation);
    e.relatableType = std::move(type);
    e.relatableId = relatable;
    e.cashierId = cashier;
    e.amount = 50;
    e.createdAt = DateTime{2026, 3, 5, 9, 5};
    e.createdBy = Json{{"id", 1}, {"name", "Operador Kavrin"}};
    return e;
}

} // namespace

TEST(SalesList, StatusBarCancelAndMailButtons) {
    // DONE and ISSUED look done, and DELETED looks cancelled. Any other status, or none, has no
    // look.
    EXPECT_EQ(saleStatusLook("DONE"), SaleStatusLook::Done);
    EXPECT_EQ(saleStatusLook("ISSUED"), SaleStatusLook::Done);
    EXPECT_EQ(saleStatusLook("DELETED"), SaleStatusLook::Cancelled);
    EXPECT_EQ(saleStatusLook("PENDING"), SaleStatusLook::None);
    EXPECT_EQ(saleStatusLook(std::nullopt), SaleStatusLook::None);

    struct Case {
        std::optional<std::string> status;
        std::int64_t saleCashier;
        std::optional<std::int64_t> session;
        bool cancellable;
    };
    // A sale can be cancelled only when it is not deleted and its register id equals the session's
    // open register. A session of -1 or none never allows it, and 0 matching 0 does.
    for (const Case& c :
         {Case{"ISSUED", 7, 7, true}, Case{"DONE", 7, 7, true}, Case{"DELETED", 7, 7, false},
          Case{"DONE", 6, 7, false}, // earlier register
          Case{"DONE", 7, -1, false}, Case{"DONE", 7, std::nullopt, false},
          Case{"DONE", 0, 0, true}})
        EXPECT_EQ(saleCanBeCancelled(sale(1, c.status, c.saleCashier), c.session), c.cancellable)
            << c.status.value_or("null") << " " << c.saleCashier;
    Sale noCashier = sale(1, "DONE", 7);
    noCashier.cashierId = std::nullopt;
    // A sale with no register id is never cancellable.
    EXPECT_FALSE(saleCanBeCancelled(noCashier, 7));

    Sale issued = sale(1, "ISSUED", 7);
    // Email needs authorization XML, and an empty XML text does not count.
    EXPECT_FALSE(saleCanBeEmailed(issued));
    issued.authorizationXml = "<nfeProc/>";
    EXPECT_TRUE(saleCanBeEmailed(issued));
    issued.authorizationXml = "";
    EXPECT_FALSE(saleCanBeEmailed(issued));
}

TEST(SalesList, RowTextsAndTheExport) {
    Sale counter = sale(41, "DONE", 7);
    Sale named = sale(42, "DELETED", 7);
    // The customer name starts with "=" to check that the export escapes it. The salesman is
    // removed.
    named.customerName = "=cmd|' /C calc'!A0";
    named.salesman = std::nullopt;
    Sale nameless = sale(43, "ISSUED", 7);
    nameless.customerName = std::nullopt;
    // A sale without a customer name shows the counter-sale name in the list, and the export below
    // writes it in capitals.
    EXPECT_EQ(saleCustomerText(counter), Sale::counterSaleName);
    EXPECT_EQ(saleCustomerText(nameless), "Venda Balcão");
    EXPECT_EQ(saleSalesmanName(counter), "Ana Souza");
    EXPECT_EQ(saleSalesmanName(named), "");
    EXPECT_EQ(saleStatusText("DELETED"), "CANCELADA");
    // Known statuses are translated, and an unknown one is shown unchanged.
    EXPECT_EQ(saleStatusText("PENDING"), "PENDING");

    // Card payments give their brands and NSUs in payment order; cash gives nothing, and a card
    // payment without a brand keeps its place ("-") so the NSUs stay in line with the brands.
    const auto payment = [](const char* sefaz, std::optional<std::string> brand, std::string nsu) {
        SalePayment p;
        p.sefazID = sefaz;
        p.cardBrandName = std::move(brand);
        p.nsu = std::move(nsu);
        return p;
    };
    // Cash ("01") adds nothing. The Visa card and the brandless card give "Visa / -" and "004512 /
    // 77". The named sale's only card has no brand and no NSU, so both cells stay empty.
    counter.salePayments = {payment("01", std::nullopt, ""), payment("03", "Visa", "004512"),
                            payment("04", std::nullopt, "77")};
    named.salePayments = {payment("03", std::nullopt, "")};
    // Each export row holds the time without seconds, amounts without "R$" in csvAmount form, the
    // escaped customer and an empty salesman.
    EXPECT_EQ(salesCsv({counter, named}),
              "\xEF\xBB\xBF#;Data/Hora;Cliente;Operador(a);Situação;Desconto;Total;Bandeira;NSU\r\n"
              "41;05/03/2026 14:22;VENDA BALCÃO;Ana Souza;REALIZADA;10,00;1234,50;Visa / -;"
              "004512 / 77\r\n"
              "42;05/03/2026 14:22;'=cmd|' /C calc'!A0;;CANCELADA;10,00;1234,50;;\r\n");

    // Gives the second count minus the first, or 0 when the second is absent.
    EXPECT_EQ(salesLeftOut(100, 101), 1);
    EXPECT_EQ(salesLeftOut(3, 3), 0);
    EXPECT_EQ(salesLeftOut(3, std::nullopt), 0);
}

TEST(EntriesList, CreditsDebitsSalesAndTheOpenRegister) {
    const FinanceEntry topUp = entry("C", std::nullopt, std::nullopt, 7);
    const FinanceEntry expense = entry("D", "Expense", 5, 6);
    const FinanceEntry ofSale = entry("C", "Sale", 1201, 7);
    const FinanceEntry odd = entry(std::nullopt, std::nullopt, std::nullopt, std::nullopt);

    // "C" is a credit and "D" a debit; a missing operation is Other.
    EXPECT_EQ(entryKind(topUp), EntryKind::Credit);
    EXPECT_EQ(entryKind(expense), EntryKind::Debit);
    EXPECT_EQ(entryKind(odd), EntryKind::Other);
    // A Sale entry shows VENDA with its id, and a credit with no type shows Complemento. Expense
    // entries and the entry with neither operation nor type show Despesa.
    EXPECT_EQ(entryRelatedText(topUp), "Complemento");
    EXPECT_EQ(entryRelatedText(expense), "Despesa");
    EXPECT_EQ(entryRelatedText(ofSale), "VENDA 1201");
    EXPECT_EQ(entryRelatedText(odd), "Despesa");
    EXPECT_TRUE(entryOfSale(ofSale));
    EXPECT_FALSE(entryOfSale(expense));

    // ABERTO appears only when the entry's register equals the given open register. A different
    // register, none, or -1 gives FECHADO.
    EXPECT_EQ(entryCashierText(topUp, 7), "ABERTO");
    EXPECT_EQ(entryCashierText(expense, 7), "FECHADO"); // open elsewhere, or closed: not this one
    EXPECT_EQ(entryCashierText(topUp, std::nullopt), "FECHADO");
    EXPECT_EQ(entryCashierText(odd, -1), "FECHADO");

    EXPECT_EQ(entryCreatedByName(topUp), "Operador Kavrin");
    FinanceEntry unnamed = odd;
    unnamed.createdBy = Json{{"id", 1}};
    // A creator object without a name gives "".
    EXPECT_EQ(entryCreatedByName(unnamed), "");
    FinanceEntry described = topUp;
    // An absent or empty description shows "-".
    EXPECT_EQ(entryDescriptionText(described), "-");
    described.description = "";
    EXPECT_EQ(entryDescriptionText(described), "-");
    described.description = "Troco inicial";
    EXPECT_EQ(entryDescriptionText(described), "Troco inicial");

    FinanceEntry first = topUp;
    first.id = 1;
    FinanceEntry second = expense;
    second.id = 2;
    // Given entries 1 and 2, the shown order puts entry 2 first.
    const auto shown = entriesShownOrder({first, second});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, 2);

    // The export follows the shown order, with Débito and Crédito for the operation and the
    // register text measured against register 7.
    EXPECT_EQ(entriesCsv(shown, 7),
              "\xEF\xBB\xBF"
              "Data/Hora;Operação;Valor;Relacionado;Caixa;Realizado Por;Descrição\r\n"
              "05/03/2026 09:05;Débito;50,00;Despesa;FECHADO;Operador Kavrin;-\r\n"
              "05/03/2026 09:05;Crédito;50,00;Complemento;ABERTO;Operador Kavrin;-\r\n");
}
