// One CF-e issue from the sale document to the kept authorised CF-e, against the emulated device
// loaded from the build: issued and kept before anything else, refused, and never sent again for
// a sale whose CF-e the folder keeps.
#include "../fiscal/fixture_files.h"
#include "build_paths.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/sat/io_service.h"
#include "core/sat/sat_issue.h"
#include "core/sat/sat_library_path.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace pdv::core {
namespace {

using testing::fixtureCompany;
using testing::fixtureSale;
using Outcome = SatIssueResult::Outcome;

// Each test issues through the emulator library in the build. The fiscal files go to a temporary
// folder named by a random number and the test name, and the folder is removed after the test.
class SatIssue : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("kavrin-sat-issue-" + std::to_string(random()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The emulator's environment overrides are cleared so each test starts from the emulator's
        // defaults. The refusal test sets the activation code itself and clears it again
        // afterwards.
        unsetenv("KAVRIN_SATEMU_STATE_FILE");
        unsetenv("KAVRIN_SATEMU_NOW");
        unsetenv("KAVRIN_SATEMU_ACTIVATION_CODE");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Builds an issue request for the fixture sale under the given id, for company 2 with the
    // EMULADOR model, a fixed local clock and the given library loader. createdAt sets the sale's
    // creation time, which lets one test give two sales with the same id different creation times.
    SatIssueRequest request(std::int64_t saleId, NativeLibraryLoader loader = openNativeLibrary,
                            const char* createdAt = "2026-12-16T10:19:00.000-03:00") {
        Company company = fixtureCompany("company_test.json");
        company.id = 2;
        company.satModel = "EMULADOR";
        Sale sale = fixtureSale("sale_product.json");
        sale.id = saleId;
        sale.createdAt = readBackendTimestamp(createdAt);
        // The working folder does not exist, so the library is found through the build's emulator
        // folder.
        return {.saleId = saleId,
                .sale = sale,
                .backend = "http://127.0.0.1:8765",
                .company = company,
                .document = CfeDocumentWriter::saleXml(sale, company, {}),
                .location = {"/nowhere", KAVRIN_BINARY_DIR + "/src/sat-emulator"},
                .fiscalDir = dir_,
                .localNow =
                    [] {
                        return DateTime{2026, 12, 16, 10, 30};
                    },
                .random = std::make_shared<StandardRandomSource>(),
                .loader = std::move(loader)};
    }

    std::filesystem::path dir_;
};

TEST_F(SatIssue, AnIssuedCfeIsKeptPendingWithItsUnitBeforeTheCallerSeesIt) {
    const SatIssueResult result = issueOnDevice(request(41));
    ASSERT_EQ(result.outcome, Outcome::Answered) << result.failure;
    ASSERT_TRUE(result.cfe);
    EXPECT_EQ(result.cfe->accessKey.size(), 44u);
    EXPECT_EQ(result.cfe->companyId, 2);
    EXPECT_FALSE(result.keepFailure);

    // The folder is opened afresh after the issue, so the pending CF-e, every member included, was
    // already on disk when issueOnDevice returned.
    DiskFiscalFolder folder(dir_);
    const auto pending = AuthorizedCfeKeeper(folder).pending();
    ASSERT_TRUE(pending && pending->cfes.size() == 1u);
    EXPECT_EQ(pending->cfes[0], *result.cfe) << "every member, the unit included, read back";
}

TEST_F(SatIssue, AKeptCfeNeverGoesToTheDeviceAgain) {
    int loads = 0;
    // Counts library loads, to show that later issues of the same sale never reach the device.
    const NativeLibraryLoader counting = [&loads](const std::string& path) {
        ++loads;
        return openNativeLibrary(path);
    };
    ASSERT_EQ(issueOnDevice(request(7, counting)).outcome, Outcome::Answered);
    ASSERT_EQ(loads, 1);

    // A second issue for sale 7 finds the kept pending CF-e and returns it without loading the
    // library. A third call must give the same key.
    const SatIssueResult again = issueOnDevice(request(7, counting));
    EXPECT_EQ(again.outcome, Outcome::AlreadyPending);
    ASSERT_TRUE(again.cfe);
    EXPECT_EQ(again.cfe->saleId, 7);
    EXPECT_EQ(again.cfe->accessKey, issueOnDevice(request(7, counting)).cfe->accessKey);

    DiskFiscalFolder folder(dir_);
    // Once the CF-e is marked as taken, a further issue reports AlreadyTaken and returns the
    // authorisation document kept in the folder.
    ASSERT_TRUE(AuthorizedCfeKeeper(folder).taken(*again.cfe));
    const SatIssueResult taken = issueOnDevice(request(7, counting));
    EXPECT_EQ(taken.outcome, Outcome::AlreadyTaken);
    EXPECT_EQ(taken.cfe->authorizationXml, *folder.read(authorizedCfeFileName(*again.cfe)));
    // Four issues of sale 7 made a single library load.
    EXPECT_EQ(loads, 1) << "the device was asked once";
}

TEST_F(SatIssue, ANewSaleOfAnOldNumberIsIssuedOnTheDeviceNeverGivenTheOldCfe) {
    // The backend's data was replaced (a restored backup): its new sale #27 meets the CF-e kept
    // for the sale #27 of before, as the files were once named, and as they are named now.
    const SatIssueResult before =
        issueOnDevice(request(27, openNativeLibrary, "2026-12-01T09:00:00.000-03:00"));
    // The earlier sale #27 is issued and taken, and its document is also written under the plain
    // name "authorized_sale_27_cfe.xml".
    ASSERT_EQ(before.outcome, Outcome::Answered);
    ASSERT_TRUE(before.cfe);
    DiskFiscalFolder folder(dir_);
    ASSERT_TRUE(AuthorizedCfeKeeper(folder).taken(*before.cfe));
    ASSERT_TRUE(folder.write("authorized_sale_27_cfe.xml", before.cfe->authorizationXml));

    // The new sale #27 has a later creation time and is not matched to the old CF-e, so the device
    // issues a fresh one with a different key.
    const SatIssueResult now = issueOnDevice(request(27));
    ASSERT_EQ(now.outcome, Outcome::Answered) << "the device is asked for the new sale";
    ASSERT_TRUE(now.cfe);
    EXPECT_NE(now.cfe->accessKey, before.cfe->accessKey) << "a CF-e of its own";
    // The kept creation time drops the offset of the backend timestamp.
    EXPECT_EQ(now.cfe->saleCreatedAt, "2026-12-16T10:19:00.000");
    EXPECT_EQ(folder.read("authorized_sale_27_cfe.xml"), before.cfe->authorizationXml)
        << "the old document is left as it was";

    DiskFiscalFolder legacy(dir_ / legacyFolderName);
    // Only the plain-named file moves into the legacy folder. The new sale's pending CF-e stays
    // where it is and is found again on the next issue.
    const LegacyMove moved = moveLegacyFiscalFiles(folder, legacy);
    EXPECT_EQ(moved.moved, (std::vector<std::string>{"authorized_sale_27_cfe.xml"}));
    EXPECT_EQ(legacy.read("authorized_sale_27_cfe.xml"), before.cfe->authorizationXml);
    EXPECT_EQ(issueOnDevice(request(27)).outcome, Outcome::AlreadyPending)
        << "the new sale's own CF-e is found again";
}

TEST_F(SatIssue, ARefusalOrAMissingLibraryKeepsNothing) {
    // The emulator's activation code is set to differ from the company's, so the device answers
    // with refusal 06001. The outcome is still Answered, but no CF-e comes back.
    setenv("KAVRIN_SATEMU_ACTIVATION_CODE", "00000000", 1);
    const SatIssueResult refused = issueOnDevice(request(3));
    unsetenv("KAVRIN_SATEMU_ACTIVATION_CODE");
    ASSERT_EQ(refused.outcome, Outcome::Answered);
    EXPECT_EQ(refused.reply["EEEEE"], "06001");
    EXPECT_FALSE(refused.cfe);

    SatIssueRequest missing = request(3);
    // Neither folder exists, so loading fails with NotLoaded, and the failure names the path that
    // satLibraryPath builds.
    missing.location = {"/nowhere", "/nowhere/dlls"};
    const SatIssueResult notLoaded = issueOnDevice(missing);
    EXPECT_EQ(notLoaded.outcome, Outcome::NotLoaded);
    EXPECT_EQ(notLoaded.failure, "O arquivo " +
                                     satLibraryPath("EMULADOR", "/nowhere", "/nowhere/dlls") +
                                     " não foi encontrado");

    DiskFiscalFolder folder(dir_);
    // Neither the refusal nor the failed load leaves a pending CF-e in the folder.
    EXPECT_TRUE(AuthorizedCfeKeeper(folder).pending()->cfes.empty());
}

} // namespace
} // namespace pdv::core
