/*
 * Tests SaleCancellation against the emulated SAT library loaded from the build. Each sale is
 * first issued on the device to get a real access key, then cancelled. Success must fill the
 * sale's cancel fields, write the cancelling CF-e to the file folder and call the backend callback
 * once; a refusal or a missing company leaves all three untouched. The cancelling CF-e also prints
 * through the cancellation receipt path into a spool folder. The company is read from the session
 * store at each cancellation, so changing it between calls changes the library that is opened.
 */
#include "../fiscal/fixture_files.h"
#include "../scratch_folder.h"
#include "build_paths.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/models/sale.h"
#include "core/print/escpos_decoder.h"
#include "core/print/fiscal_document_reader.h"
#include "core/print/receipt_forms.h"
#include "core/print/receipt_job.h"
#include "core/sat/sale_cancellation.h"
#include "core/sat/sat_library_path.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace pdv::core {
namespace {

using testing::fixtureCompany;
using testing::fixtureSale;

// Session storage that loads nothing and reports every save as done, so the session store holds
// only what the test writes into it.
class MemoryStorage : public SessionStorage {
public:
    std::optional<std::string> load() override { return std::nullopt; }
    bool save(const std::string&) override { return true; }
    std::optional<std::string> setAside() override { return std::nullopt; }
};

class SaleCancellationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The emulator keeps its device state in a file inside this test's scratch folder, so
        // state from one test does not reach another. KAVRIN_SATEMU_NOW is unset so that a value
        // left in the environment does not carry over.
        setenv("KAVRIN_SATEMU_STATE_FILE", (scratch_.path() / "device.state").c_str(), 1);
        unsetenv("KAVRIN_SATEMU_NOW");
        // The cancellation reads the company from the session, so the company must be there before
        // any test cancels.
        session_.write(session_keys::company, fixtureCompany("company_test.json"));
    }
    void TearDown() override { unsetenv("KAVRIN_SATEMU_STATE_FILE"); }

    // Issues the sale on the emulated device and gives it its access key, as the sale flow does.
    Sale issuedSale() {
        const Company company = fixtureCompany("company_test.json");
        Sale sale = fixtureSale("sale_product.json");
        auto bridge = opener_(company);
        EXPECT_TRUE(bridge);
        const auto reply = bridge->sendSaleData(*company.satActivationCode,
                                                CfeDocumentWriter::saleXml(sale, company, {}));
        // The reply's "chaveConsulta" starts with three characters that are cut off to leave the
        // access key. With no such field, "CFe" is cut instead, which leaves an empty key.
        sale.accessKey = replyField(*reply, "chaveConsulta").value_or("CFe").substr(3);
        return sale;
    }

    // Builds a cancellation with the given opener. The backend callback records "id:reason" for
    // each call, with 0 for a sale without an id, and the clock is fixed so the cancel time can be
    // compared.
    SaleCancellation cancellation(SatBridgeOpener opener) {
        return SaleCancellation(
            session_, std::move(opener), io_,
            [this](const Sale& sale, const std::string& reason) {
                backendCalls_.push_back(std::to_string(sale.id.value_or(0)) + ":" + reason);
            },
            [] { return DateTime{2026, 12, 16, 11, 0, 0}; });
    }

    ManualScheduler scheduler_;
    MemoryStorage storage_;
    SessionStore session_{scheduler_, storage_};
    testing::ScratchFolder scratch_{"kavrin-cancel"};
    std::filesystem::path dir_ = scratch_.path() / "files";
    IoService io_{dir_};
    StandardRandomSource random_;
    // The working folder does not exist and the library folder is the build's emulator folder, so
    // the library path resolves inside the build.
    SatBridgeOpener opener_ = standardSatBridgeOpener(
        SatEnvironment{}, random_, {"/nowhere", KAVRIN_BINARY_DIR + "/src/sat-emulator"});
    // "id:reason" of each backend call, in the order they were made.
    std::vector<std::string> backendCalls_;
};

TEST_F(SaleCancellationTest, CancelsOnTheDeviceKeepsTheFileAndTellsTheBackend) {
    Sale sale = issuedSale();
    const auto result = cancellation(opener_).cancel(sale, "cliente desistiu");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(sale.reasonForCancel, "cliente desistiu");
    EXPECT_EQ(sale.canceledAt, (DateTime{2026, 12, 16, 11, 0, 0}));
    ASSERT_TRUE(sale.cancelXml);
    EXPECT_TRUE(sale.cancelXml->starts_with("<CFeCanc>"));
    // The file name carries the fixture sale's id, 101, and its content must equal the cancel XML
    // kept on the sale.
    std::ifstream file(dir_ / "cancel_sale_101_cfe.xml");
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), *sale.cancelXml);
    EXPECT_EQ(backendCalls_, std::vector<std::string>{"101:cliente desistiu"});
}

TEST_F(SaleCancellationTest, TheDevicesCancellingCfePrintsItsExtract) {
    Sale sale = issuedSale();
    ASSERT_TRUE(cancellation(opener_).cancel(sale, "cliente desistiu"));
    // The extract read from the cancelling CF-e must name the cancelled sale's key as cancelledKey
    // and carry an access key of its own.
    const auto extract = print::readFiscalCancellation(sale.cancelXml.value_or(""));
    ASSERT_TRUE(extract) << sale.cancelXml.value_or("");
    EXPECT_EQ(extract->cancelledKey, sale.accessKey) << "the extract names the cancelled CF-e";
    EXPECT_NE(extract->accessKey, sale.accessKey);

    // Through the same print path as the sale's extract, into a spool folder.
    const std::filesystem::path spool = scratch_.path() / "spool";
    // A directory spooler into the scratch folder lets the test check that a file was written and
    // read back its bytes without a printer.
    const print::PrintedReceipt printed = print::printCancellationReceipt(
        {.spoolerKind = "directory",
         .spoolerDir = spool.string(),
         .localNow = [] { return DateTime{2026, 12, 16, 11, 0, 5}; }},
        *sale.cancelXml);
    ASSERT_TRUE(printed.readable);
    ASSERT_TRUE(printed.outcome.printed) << printed.outcome.message;
    ASSERT_TRUE(printed.bytes);
    EXPECT_FALSE(std::filesystem::is_empty(spool));
    const std::string text = print::renderPreview(print::decodeReceipt(*printed.bytes));
    EXPECT_NE(text.find("CANCELAMENTO"), std::string::npos) << text;
    // The first twenty characters of accessKeyGroups of the sale's key must appear in the printed
    // text.
    EXPECT_NE(text.find(print::accessKeyGroups(*sale.accessKey).substr(0, 20)), std::string::npos)
        << text;

    // A sale's CF-e handed to the cancellation printer must be reported as unreadable.
    EXPECT_FALSE(print::printCancellationReceipt(
                     {.spoolerKind = "directory",
                      .spoolerDir = spool.string(),
                      .localNow = [] { return DateTime{}; }},
                     CfeDocumentWriter::saleXml(sale, fixtureCompany("company_test.json"), {}))
                     .readable)
        << "a sale's document is no cancellation";
}

TEST_F(SaleCancellationTest, ReadsTheCurrentCompanyAtEveryCancellation) {
    std::vector<std::optional<std::int64_t>> companiesUsed;
    // Wraps the standard opener to record the id of each company it is handed, which shows that
    // each cancellation reads the session at that moment.
    const auto recording = [&](const Company& company) {
        companiesUsed.push_back(company.id);
        return opener_(company);
    };
    const SaleCancellation cancel = cancellation(recording);
    Sale first = issuedSale();
    ASSERT_TRUE(cancel.cancel(first, "a"));

    Company other = fixtureCompany("company_production.json");
    // A model with no library in the build's folder, so opening it fails with a file-not-found
    // message.
    other.satModel = "OUTRO_SAT";
    session_.write(session_keys::company, other);
    Sale second = issuedSale();
    const auto result = cancel.cancel(second, "b");
    ASSERT_FALSE(result);
    // The test company has id 7 and the production company id 8.
    EXPECT_EQ(companiesUsed, (std::vector<std::optional<std::int64_t>>{7, 8}));
    EXPECT_TRUE(result.error().starts_with("Erro no cancelamento da ultima venda\nO arquivo "));
    // The expected file name follows the platform's library extension.
    const std::string file =
        nativePathStyle == PathStyle::Windows ? "SAT_OUTRO_SAT.dll" : "SAT_OUTRO_SAT.so";
    EXPECT_NE(result.error().find(file + " não foi encontrado\n"), std::string::npos);
    // Only the first, successful cancellation reached the backend.
    EXPECT_EQ(backendCalls_.size(), 1u);
}

TEST_F(SaleCancellationTest, RefusalOrMissingCompanyRaisesTheErrorText) {
    Sale sale = issuedSale();
    // A key of 44 ones was never issued by the device, so the device refuses it with code 07002.
    sale.accessKey = std::string(44, '1');
    const auto refused = cancellation(opener_).cancel(sale, "x");
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("Erro no cancelamento da ultima venda\n"));
    EXPECT_NE(refused.error().find("07002"), std::string::npos) << refused.error();
    // On refusal, cancelXml is set but empty, no cancel file is written, and the backend is not
    // called.
    EXPECT_EQ(sale.cancelXml, "");
    EXPECT_TRUE(backendCalls_.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cancel_sale_101_cfe.xml"));

    MemoryStorage emptyStorage;
    SessionStore empty(scheduler_, emptyStorage);
    // A session store without a company: the cancellation fails with a message that mentions
    // "empresa".
    const SaleCancellation withoutCompany(empty, opener_, io_, nullptr, [] { return DateTime{}; });
    const auto result = withoutCompany.cancel(sale, "x");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("empresa"), std::string::npos);
}

} // namespace
} // namespace pdv::core
