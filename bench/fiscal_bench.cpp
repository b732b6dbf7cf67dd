// Building the fiscal documents of a 30-line sale, and reading an authorised CF-e into its
// Parker map, as the point of sale does after every sale.
#include "core/fiscal/base64.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/cupom_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/models/sale.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace pdv::core;

// Item types: i % 10 == 9 makes 3 combos (9, 19 and 29), i % 3 == 2 makes 9 services, and the
// other 18 items are products.
Sale thirtyLineSale() {
    Sale sale;
    sale.customerFederalTaxId = "123.456.789-09";
    sale.customerName = "Maria da Conceição";
    for (int i = 0; i < 30; ++i) {
        SaleItem item;
        item.itemId = 1000 + i;
        item.itemType = i % 10 == 9 ? "Combo" : (i % 3 == 2 ? "Service" : "Product");
        // Every name carries an ampersand, a character that XML text must escape.
        item.itemName = "Item de teste número " + std::to_string(i) + " & cia";
        // Quantities cycle 1, 2, 3 and prices rise by 1 from 9.9; every fourth item, starting at i
        // = 0, has a discount of 1.0, eight items in all.
        item.qty = 1 + i % 3;
        item.price = 9.9 + i;
        item.discount = i % 4 == 0 ? 1.0 : 0.0;
        // The subtotal is quantity times price, with the discount kept apart: for i = 4, 2 × 13.9
        // = 27.8.
        item.subtotal = item.qty * item.price;
        item.ncmId = "33059000";
        item.cfop = "5102";
        item.originId = 0;
        item.csosnId = "102";
        item.pisId = "49";
        item.cofinsId = "49";
        if (item.itemType == "Combo") {
            // Each combo holds two components, each of quantity 1 at 15.
            for (int k = 0; k < 2; ++k) {
                ComboComponent component;
                component.itemId = 5000 + i * 10 + k;
                component.itemName = "Componente " + std::to_string(k);
                component.qty = 1;
                component.price = 15;
                component.cfopId = "5102";
                component.csosnId = 102;
                item.items.push_back(component);
            }
        }
        sale.subtotal += item.subtotal;
        sale.saleItems.push_back(item);
    }
    sale.discount = 5;
    // The sale discount of 5 comes off the sum of the item subtotals.
    sale.total = sale.subtotal - sale.discount;
    SalePayment cash;
    cash.sefazID = "1";
    cash.paymentMethodName = "Dinheiro";
    // Two payments of half the total each, so together they equal the total.
    cash.amount = sale.total / 2;
    // The card payment is a copy of the cash one, so it has the same amount; only the code and the
    // name change.
    SalePayment card = cash;
    card.sefazID = "3";
    card.paymentMethodName = "Cartão de Crédito";
    sale.salePayments = {cash, card};
    return sale;
}

Company testCompany() {
    Company company;
    company.envId = 2;
    company.name = "Salão";
    company.address = "Rua das Flores";
    return company;
}

void BM_CfeSaleDocument30Lines(benchmark::State& state) {
    const Sale sale = thirtyLineSale();
    const Company company = testCompany();
    for (auto _ : state) {
        // Both writers get the same sale, the same company and a default SatEnvironment, so their
        // times compare directly.
        benchmark::DoNotOptimize(CfeDocumentWriter::saleXml(sale, company, SatEnvironment{}));
    }
}
BENCHMARK(BM_CfeSaleDocument30Lines)->Unit(benchmark::kMicrosecond);

void BM_CupomDocument30Lines(benchmark::State& state) {
    const Sale sale = thirtyLineSale();
    const Company company = testCompany();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CupomDocumentWriter::saleXml(sale, company, SatEnvironment{}));
    }
}
BENCHMARK(BM_CupomDocument30Lines)->Unit(benchmark::kMicrosecond);

// An authorised CF-e of 30 lines, shaped as the device returns it (ide, emit, det with vItem,
// total, pgto with vTroco).
std::string authorisedCfe() {
    // The header, the issuer and the customer are fixed; only the item lines below are repeated.
    std::string xml = "<CFe><infCFe versaoDadosEnt=\"0.07\" versao=\"0.07\" Id=\"CFe"
                      "35261208427847000169599000000010000011234567\"><ide><cUF>35</cUF>"
                      "<nCFe>000001</nCFe><dEmi>20261216</dEmi><hEmi>110000</hEmi>"
                      "<assinaturaQRCODE>" +
                      std::string(344, 'Q') +
                      "</assinaturaQRCODE><numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>"
                      "08427847000169</CNPJ><xNome>EMPRESA</xNome><enderEmit><xLgr>RUA</xLgr>"
                      "</enderEmit></emit><dest><CPF>12345678909</CPF></dest>";
    // The 30 item lines differ only in nItem, which runs 1 to 30, and each is worth 10.00.
    for (int i = 1; i <= 30; ++i) {
        xml += "<det nItem=\"" + std::to_string(i) +
               "\"><prod><cProd>1</cProd><xProd>Item</xProd><NCM>33059000</NCM><CFOP>5102</CFOP>"
               "<uCom>UNID</uCom><qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd>"
               "<indRegra>A</indRegra><vDesc>0.00</vDesc><vItem>10.00</vItem></prod><imposto>"
               "<ICMS><ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto>"
               "</det>";
    }
    // 30 × 10.00 gives the 300.00 in vProd, vCFe and the payment; since the payment equals the
    // total, vTroco is 0.00.
    xml += "<total><ICMSTot><vProd>300.00</vProd></ICMSTot><vCFe>300.00</vCFe></total><pgto><MP>"
           "<cMP>01</cMP><vMP>300.00</vMP></MP><vTroco>0.00</vTroco></pgto></infCFe></CFe>";
    return xml;
}

void BM_ParkerOfAuthorisedCfe30Lines(benchmark::State& state) {
    const std::string xml = authorisedCfe();
    for (auto _ : state) {
        // Reads the plain XML text, whereas getInfo below starts from its base64 form.
        benchmark::DoNotOptimize(parkerFromXml(xml));
    }
}
BENCHMARK(BM_ParkerOfAuthorisedCfe30Lines)->Unit(benchmark::kMicrosecond);

void BM_GetInfoOfAuthorisedCfe30Lines(benchmark::State& state) {
    // The document is encoded once before the loop, so only getInfo is timed, with a default
    // DateTime.
    const std::string archive = base64Encode(authorisedCfe());
    for (auto _ : state) {
        benchmark::DoNotOptimize(CfeDocumentWriter::getInfo(archive, DateTime{}));
    }
}
BENCHMARK(BM_GetInfoOfAuthorisedCfe30Lines)->Unit(benchmark::kMicrosecond);

} // namespace
