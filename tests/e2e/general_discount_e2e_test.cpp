// A sale with an item discount and a general discount, paid as the payment dialog figures it,
// posted, and authorised in both kinds of unit: the NFC-e by the backend, the CF-e by the emulated
// SAT device. The authorised document's total is what the customer paid.
#include "backend_fixture.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/models/field_reader.h"
#include "core/payment/payment_figures.h"
#include "core/sat/sat_service.h"
#include "core/session/session_keys.h"
#include "core/text/number_text.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

namespace pdv::e2e {
namespace {

// A figure of a Parker map (a text) read as a number; NaN when absent.
double figure(const core::Json& value) {
    // Only a string node converts; a number, a null or a missing node gives NaN, and so does a
    // text that parseDecimalText rejects. Any EXPECT_DOUBLE_EQ against NaN fails, so an absent
    // figure can never pass as a zero.
    return value.is_string() ? core::parseDecimalText(value.get<std::string>()).value_or(NAN) : NAN;
}

// A repeated element is a list, a single one a map: both as a list.
core::Json listOf(const core::Json& value) {
    // An array comes back as it is, and any other node is wrapped as a one-element array. The
    // payment sums below then read one detPag or MP the same way as several.
    return value.is_array() ? value : core::Json::array({value});
}

class GeneralDiscountTest : public BackendTest {
protected:
    // Fetches the whole method list again on each call and takes the first entry whose name
    // matches exactly. When none matches, the test is marked failed but goes on with a
    // default-constructed method, so later steps fail rather than stop here.
    core::PaymentMethod method(const std::string& name) {
        auto methods = value<std::vector<core::PaymentMethod>>(
            [&](auto done) { api->paymentMethods(std::move(done)); });
        auto found = std::ranges::find_if(methods, [&](const auto& m) { return m.name == name; });
        if (found == methods.end()) {
            ADD_FAILURE() << "no payment method " << name;
            return {};
        }
        return *found;
    }

    // Three of `product` with 4.70 off the line and 5.00 off the sale; part by card in three
    // instalments, the rest in cash with 10.00 of change. Gives the posted sale's id and fills
    // the figures.
    std::int64_t postDiscountedSale(const std::string& product, std::int64_t salesman,
                                    std::optional<core::PaymentFigures>& figures) {
        // Opens a register with a zero opening amount; its id is the cashier the posted sale is
        // charged to.
        const std::int64_t cashier = openRegister(0);
        // Three units with 4.70 off the line. The same rows feed both the figures and the posted
        // sale, so what is figured is what is sent.
        const std::vector<core::CartRow> rows = {cartRow(catalogueItem(product), 3, 4.7)};
        // The figures are built in the caller's optional so the caller can still read the total
        // after the sale is posted.
        figures.emplace(rows);
        EXPECT_TRUE(figures->applyGeneralDiscount(5.0));
        // The amount is comma-decimal text, as the dialog takes it, and "3" is the instalment
        // count.
        EXPECT_TRUE(figures->addPayment(method("Cartão de Crédito"), "30,00", "3"));
        // The cash is what is still due after the card, rounded to cents, plus 10.00, so the
        // payments overshoot and change results. In the first test 110.00 − 30.00 leaves 80.00
        // due, so the cash is 90.00.
        const double rest = core::roundToCents(figures->due()) + 10.0;
        // Written as text with two decimals, the same way the card amount was given, so both
        // payments go through the same parsing.
        EXPECT_TRUE(figures->addPayment(method("Dinheiro"), core::fixedCommaText(rest, 2)));
        EXPECT_TRUE(figures->canFinish());
        // The overshoot comes back as exactly the 10.00 added above; value_or(0) makes a missing
        // change fail here.
        EXPECT_DOUBLE_EQ(core::roundToCents(figures->change().value_or(0)), 10.0);

        // Only cashier and salesman are set by hand. Total, subtotal and discount come from the
        // figures, so the backend receives the amounts the dialog computed.
        const core::SaleHeader header =
            core::withAmounts({.cashier_id = cashier, .salesman_id = salesman}, figures->amounts());
        // call keeps a failure as a result instead of stopping the test, so the line below can
        // print the error's description.
        auto posted = call<bool>([&](auto done) {
            api->createSale(header.customer_id, header.total, header.subtotal, header.discount,
                            header.cashier_id, header.salesman_id, rows, figures->payments(),
                            std::move(done));
        });
        EXPECT_TRUE(posted) << (posted ? "" : posted.error().describe());
        // The new sale's id is read from the session's idXML key, not from the call's result. It
        // is −1 when the key is absent, which the callers' ASSERT_GT rejects.
        return session->readInt(core::session_keys::idXML).value_or(-1);
    }
};

TEST_F(GeneralDiscountTest, TheNfceTotalIsWhatWasPaid) {
    signIn();
    std::optional<core::PaymentFigures> figures;
    const std::int64_t saleId = postDiscountedSale("Shampoo Hidratante 300ml", 3, figures);
    ASSERT_GT(saleId, 0);
    const double paid = core::roundToCents(figures->total()); // 3 × 39.90 − 4.70 − 5.00
    ASSERT_DOUBLE_EQ(paid, 110.0);

    const core::Sale sale =
        value<core::Sale>([&](auto done) { api->sale(saleId, std::move(done)); });
    EXPECT_DOUBLE_EQ(sale.total, paid);
    EXPECT_DOUBLE_EQ(sale.discount, 9.7) << "item discount + general discount";

    auto issued = value<core::Json>([&](auto done) { api->issueNfce(saleId, std::move(done)); });
    // A reply without authorization_xml parses an empty text, and the ASSERT below stops there.
    auto document = core::parkerFromXml(issued.value("authorization_xml", ""));
    ASSERT_TRUE(document) << document.error();
    const core::Json& inf = (*document)["nfeProc"]["NFe"]["infNFe"];
    // vNF must equal what was paid, and vDesc must carry both discounts together: 4.70 + 5.00 =
    // 9.70.
    EXPECT_DOUBLE_EQ(figure(inf["total"]["ICMSTot"]["vNF"]), paid);
    EXPECT_DOUBLE_EQ(figure(inf["total"]["ICMSTot"]["vDesc"]), 9.7);
    double payments = 0;
    for (const core::Json& detPag : listOf(inf["pag"]["detPag"]))
        payments += figure(detPag["vPag"]);
    // Payments minus the change, rounded to cents to absorb float error from the summing, must
    // give the total: 30.00 + 90.00 − 10.00 = 110.00.
    EXPECT_DOUBLE_EQ(core::roundToCents(payments - figure(inf["pag"]["vTroco"])), paid);
}

TEST_F(GeneralDiscountTest, TheCfeTheDeviceAuthorisesIsWhatWasPaid) {
    // Clears both emulator variables, so values set outside the test do not reach the device
    // opened below.
    unsetenv("KAVRIN_SATEMU_STATE_FILE");
    unsetenv("KAVRIN_SATEMU_NOW");
    signIn("operador@kavrin.com.br");
    // Later steps need the unit switched to company 2 first: sessionCompany reads the company from
    // the session this call updates.
    ASSERT_TRUE(value<bool>([&](auto done) { api->switchCompany(2, std::move(done)); }));
    auto company = core::sessionCompany(*session);
    ASSERT_TRUE(company) << company.error();
    // The first professional listed is the salesman; an id it lacks becomes 0.
    auto people = value<std::vector<core::Professional>>(
        [&](auto done) { api->professionals(std::move(done)); });
    ASSERT_FALSE(people.empty());

    std::optional<core::PaymentFigures> figures;
    const std::int64_t saleId =
        postDiscountedSale("Gel Fixador 250g", people.front().id.value_or(0), figures);
    ASSERT_GT(saleId, 0);
    const double paid = core::roundToCents(figures->total()); // 3 × 19.90 − 4.70 − 5.00
    ASSERT_DOUBLE_EQ(paid, 50.0);

    const core::Sale sale =
        value<core::Sale>([&](auto done) { api->sale(saleId, std::move(done)); });
    // One environment is shared by the writer and the device, so the document is built for the
    // device that receives it.
    const core::SatEnvironment environment;
    // The XML is built from the sale as read back from the backend, not from the local figures.
    const std::string sent = core::CfeDocumentWriter::saleXml(sale, *company, environment);
    // The 5.00 general discount must be sent as a subtotal discount of its own; on a miss the
    // whole XML is printed.
    EXPECT_NE(sent.find("<DescAcrEntr><vDescSubtot>5.00</vDescSubtot></DescAcrEntr>"),
              std::string::npos)
        << sent;
    // The temporary directory is removed when the test ends and holds the device's files
    // meanwhile.
    QTemporaryDir files;
    core::StandardRandomSource random;
    // satModel is dereferenced without a check, so the company must have a model.
    auto bridge = core::SatService::open(*company->satModel, *company, environment, random,
                                         {files.path().toStdString(), emulatorDir()});
    ASSERT_TRUE(bridge) << bridge.error();
    auto reply = bridge->sendSaleData(company->satActivationCode.value_or(""), sent);
    ASSERT_TRUE(reply) << reply.error();
    // The reply's EEEEE field must read 06000 before its other fields are checked; on a mismatch
    // the whole reply is dumped.
    ASSERT_EQ((*reply)["EEEEE"], "06000") << reply->dump();
    EXPECT_DOUBLE_EQ(figure((*reply)["valorTotalCFe"]), paid);

    // arquivoCFeBase64 is read as a string, and its xml is then parsed in the same way as the
    // NFC-e in the first test.
    auto info =
        core::CfeDocumentWriter::getInfo((*reply)["arquivoCFeBase64"].get<std::string>(), {});
    ASSERT_TRUE(info) << info.error();
    auto document = core::parkerFromXml(info->xml);
    ASSERT_TRUE(document) << document.error();
    const core::Json& inf = (*document)["CFe"]["infCFe"];
    EXPECT_DOUBLE_EQ(figure(inf["total"]["vCFe"]), paid);
    double payments = 0;
    for (const core::Json& mp : listOf(inf["pgto"]["MP"]))
        payments += figure(mp["vMP"]);
    // Same check as for the NFC-e: 30.00 + 30.00 − 10.00 = 50.00, with 20.00 left due after the
    // card.
    EXPECT_DOUBLE_EQ(core::roundToCents(payments - figure(inf["pgto"]["vTroco"])), paid);
}

} // namespace
} // namespace pdv::e2e
