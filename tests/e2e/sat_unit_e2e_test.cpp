// The SAT unit's whole path: the two-unit operator switches to the SAT unit, posts a sale, writes
// the CF-e with the fiscal code, sends it to the emulated device library loaded from the build,
// stores the device's answer with cfe_issue and reads the sale back; then cancels it on the device
// and at the backend.
#include "backend_fixture.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/sat/io_service.h"
#include "core/sat/sale_cancellation.h"
#include "core/sat/sat_service.h"
#include "core/session/session_keys.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace pdv::e2e {
namespace {

namespace keys = core::session_keys;

// Where the emulated device library was built: the test environment names it, the build folder
// otherwise.
core::DateTime localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(),  now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

class SatUnitTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        // The device keeps its numbering and last sale in memory: no state file of another run.
        unsetenv("KAVRIN_SATEMU_STATE_FILE");
        unsetenv("KAVRIN_SATEMU_NOW");
        ASSERT_TRUE(files.isValid());
        signIn("operador@kavrin.com.br");
        ASSERT_TRUE(value<bool>([&](auto done) { api->switchCompany(2, std::move(done)); }));
    }

    core::SatLibraryLocation location() const {
        return {files.path().toStdString(), emulatorDir()};
    }

    QTemporaryDir files;
    core::SatEnvironment environment; // the installation's defaults: the emulator's test link
    core::StandardRandomSource random;
};

TEST_F(SatUnitTest, ASaleIsIssuedOnTheDeviceStoredAndCancelled) {
    auto company = core::sessionCompany(*session);
    ASSERT_TRUE(company) << company.error();
    ASSERT_EQ(company->isUsingSat, true);
    ASSERT_EQ(company->satModel, "EMULADOR");

    const std::int64_t cashier = openRegister(50.0);
    ASSERT_GT(cashier, 0);
    const auto people = value<std::vector<core::Professional>>(
        [&](auto done) { api->professionals(std::move(done)); });
    const auto diego =
        std::ranges::find_if(people, [](const auto& p) { return p.name == "Diego Rocha"; });
    ASSERT_NE(diego, people.end()) << "the SAT unit's professional";
    const core::CartRow gel = cartRow(catalogueItem("Gel Fixador 250g"), 2);
    const core::CartRow beard = cartRow(catalogueItem("Barba"), 1);
    const double due = gel.subtotal + beard.subtotal;
    const std::int64_t saleId =
        postSale(std::nullopt, cashier, diego->id.value_or(0), {gel, beard},
                 {core::PaymentEntry{.company_payment_method_id = 201, .amount = due + 10}});
    ASSERT_GT(saleId, 0);

    // Issue on the device, as the post-sale flow does.
    core::Sale sale = value<core::Sale>([&](auto done) { api->sale(saleId, std::move(done)); });
    ASSERT_EQ(sale.id, saleId);
    const std::string document = core::CfeDocumentWriter::saleXml(sale, *company, environment);
    auto bridge =
        core::SatService::open(*company->satModel, *company, environment, random, location());
    ASSERT_TRUE(bridge) << bridge.error();
    auto reply = bridge->sendSaleData(company->satActivationCode.value_or(""), document);
    ASSERT_TRUE(reply) << reply.error();
    ASSERT_EQ((*reply)["EEEEE"], "06000") << reply->dump();
    const std::string archive = (*reply)["arquivoCFeBase64"];
    ASSERT_GT(archive.size(), 100u);
    auto info = core::CfeDocumentWriter::getInfo(archive, localNow());
    ASSERT_TRUE(info) << info.error();
    sale.authorizationXml = info->xml;
    sale.invoiceNumber = info->invoiceNumber;
    sale.invoiceSerie = info->invoiceSerie;
    sale.emissionAt = info->emissionAt;
    sale.accessKey = (*reply)["chaveConsulta"].get<std::string>().substr(3);
    ASSERT_EQ(sale.accessKey->size(), 44u);
    const core::IoService io(files.path().toStdString());
    EXPECT_TRUE(io.write(core::saleCfeFileName(saleId), document));

    auto stored =
        value<core::Json>([&](auto done) { api->reportIssuedCfe(sale, std::move(done)); });
    EXPECT_EQ(stored["result"], "success");
    const core::Json sent =
        core::Json::parse(http.matching("/pos/cfe_issue").at(0).body.value_or(""));
    EXPECT_EQ(sent["access_key"], *sale.accessKey);
    EXPECT_EQ(sent["invoice_number"], *sale.invoiceNumber);

    const core::Sale issued =
        value<core::Sale>([&](auto done) { api->sale(saleId, std::move(done)); });
    EXPECT_EQ(issued.status, "ISSUED");
    EXPECT_EQ(issued.accessKey, sale.accessKey);
    // The record does not read the invoice texts; the backend keeps them as sent.
    const Raw kept = raw(core::HttpMethod::Get, "/private/v1/sales/" + std::to_string(saleId));
    EXPECT_EQ(kept.body["content"]["invoice_number"], *info->invoiceNumber);
    EXPECT_EQ(kept.body["content"]["invoice_serie"], "001") << "the device's register number";
    EXPECT_EQ(issued.authorizationXml, info->xml);
    EXPECT_TRUE(issued.emissionAt);

    // Cancel on the device of the session's unit; the backend step is the real cancelSale,
    // awaited here so the sale can be read back.
    std::optional<core::ApiResult<bool>> backendAnswer;
    QEventLoop backendLoop;
    const core::SaleCancellation cancellation(
        *session, core::standardSatBridgeOpener(environment, random, location()), io,
        [&](const core::Sale& cancelled, const std::string& reason) {
            api->cancelSale(cancelled, reason, [&](core::ApiResult<bool> answer) {
                backendAnswer = std::move(answer);
                backendLoop.quit();
            });
        },
        localNow);
    core::Sale toCancel = issued;
    auto cancelled = cancellation.cancel(toCancel, "Cliente desistiu");
    ASSERT_TRUE(cancelled) << cancelled.error();
    EXPECT_TRUE(toCancel.cancelXml.value_or("").find("CFeCanc") != std::string::npos);
    EXPECT_TRUE(
        QFile::exists(files.filePath(QString::fromStdString(core::cancelSaleCfeFileName(saleId)))));
    if (!backendAnswer) {
        QTimer::singleShot(15000, &backendLoop, &QEventLoop::quit);
        backendLoop.exec();
    }
    ASSERT_TRUE(backendAnswer);
    EXPECT_TRUE(*backendAnswer);
    const core::Sale after =
        value<core::Sale>([&](auto done) { api->sale(saleId, std::move(done)); });
    EXPECT_EQ(after.status, "DELETED");
    EXPECT_EQ(after.reasonForCancel, "Cliente desistiu");
}

TEST_F(SatUnitTest, TheCfeDataOfACancelledSaleIsRefused) {
    const std::int64_t cashier = openRegister(0);
    const std::int64_t saleId =
        postSale(std::nullopt, cashier, 1, {cartRow(catalogueItem("Barba"), 1)},
                 {core::PaymentEntry{.company_payment_method_id = 201, .amount = 35.0}});
    core::Sale sale = value<core::Sale>([&](auto done) { api->sale(saleId, std::move(done)); });
    EXPECT_TRUE(value<bool>([&](auto done) { api->cancelSale(sale, "Erro", std::move(done)); }));
    sale.accessKey = std::string(44, '3');
    sale.authorizationXml = "<CFe/>";
    auto refused =
        call<core::Json>([&](auto done) { api->reportIssuedCfe(sale, std::move(done)); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, core::ApiError::Kind::ServerValue);
    EXPECT_EQ(refused.error().status, 422);
}

} // namespace
} // namespace pdv::e2e
