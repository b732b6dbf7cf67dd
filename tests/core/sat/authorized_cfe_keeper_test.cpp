/*
 * Tests the keeper that holds authorised CF-e documents in a fiscal folder until the backend has
 * taken them. keep writes the authorised XML, then a record, then a pending mark. pending lists
 * the marks in sale order and reports the unreadable ones apart. taken drops the mark but leaves
 * the document, and find matches a sale identity against the kept records. DiskFiscalFolder works
 * on the real disk, and ScriptedFolder scripts failed writes and a folder that cannot be listed.
 * moveLegacyFiscalFiles moves files named by sale id only into a side folder, before a keeper
 * reads them again.
 */
#include "core/sat/authorized_cfe_keeper.h"
#include "core/text/date_time.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace pdv::core {
namespace {

// Backend stored with each kept CF-e; find treats an identity with any other backend as a
// different sale.
const char* kBackend = "http://127.0.0.1:8765";

// An authorised CF-e of 10.00 for the sale.
std::string cfeXml(const std::string& key, std::int64_t saleId) {
    // The key goes into the Id attribute, which find checks against the record, and nCFe is
    // "00000" plus the sale id, so sale 27 gives 0000027.
    return "<CFe><infCFe Id=\"CFe" + key + "\"><ide><nCFe>00000" + std::to_string(saleId) +
           "</nCFe></ide><emit><xNome>Salão Ávila</xNome></emit><total><vCFe>10.00</vCFe>"
           "</total></infCFe></CFe>";
}

AuthorizedCfe cfe(std::int64_t saleId) {
    // 43 threes plus the last digit of the sale id make a 44-character key, so sales 9 and 12 get
    // different keys, ending in 9 and 2.
    const std::string key = std::string(43, '3') + std::to_string(saleId % 10);
    // The seconds of emissionAt equal the sale id, so records of different sales differ there too.
    // saleTotal 1000 is what find accepts for storedSale's total of 10, and saleCreatedAt is
    // storedSale's default time with milliseconds added.
    return {.saleId = saleId,
            .accessKey = key,
            .authorizationXml = cfeXml(key, saleId),
            .invoiceNumber = "00000" + std::to_string(saleId),
            .invoiceSerie = "001",
            .emissionAt = {2026, 12, 16, 10, 20, static_cast<int>(saleId)},
            .companyId = 2,
            .backend = kBackend,
            .saleCreatedAt = "2026-12-16T10:19:00.000",
            .saleTotal = 1000};
}

// The sale #id the backend gives back: one product of 10.00, created at `created`.
Sale storedSale(std::int64_t id, const char* created = "2026-12-16T10:19:00") {
    // Creation time and total agree with cfe(), so identityOf on this sale gives the identity a
    // kept CF-e was recorded with; passing a later `created` makes a different sale.
    Sale sale;
    sale.id = id;
    sale.createdAt = readIso8601(created);
    sale.total = 10;
    sale.subtotal = 10;
    sale.saleItems = {
        SaleItem{.itemId = 1, .itemType = "Product", .price = 10, .qty = 1, .subtotal = 10}};
    return sale;
}

// A folder of this run only, removed afterwards.
class AuthorizedCfeKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number and the test name keep runs and tests from sharing a folder. The folder
        // is not created here, so a keeper first finds it absent.
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("kavrin-cfe-keeper-" + std::to_string(random()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // remove_all takes the whole tree, including the legacy side folder made inside it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(AuthorizedCfeKeeperTest, KeepsUntilTheBackendTookItAndNeverLosesTheDocument) {
    DiskFiscalFolder folder(dir_ / "dados");
    AuthorizedCfeKeeper keeper(folder);
    ASSERT_TRUE(keeper.pending()) << "an absent folder holds nothing pending";
    EXPECT_TRUE(keeper.pending()->cfes.empty());

    // Kept out of sale order, 12 before 9, so the check below proves that pending sorts by sale id
    // and not by write order.
    ASSERT_TRUE(keeper.keep(cfe(12)));
    ASSERT_TRUE(keeper.keep(cfe(9)));
    // Another program run finds them: a new keeper over the same folder.
    DiskFiscalFolder again(dir_ / "dados");
    // A second DiskFiscalFolder over the same path shows that everything comes back from disk and
    // not from the first keeper's memory.
    auto pending = AuthorizedCfeKeeper(again).pending();
    ASSERT_TRUE(pending) << pending.error();
    ASSERT_EQ(pending->cfes.size(), 2u);
    EXPECT_EQ(pending->cfes[0], cfe(9)) << "in sale order, every member as kept";
    EXPECT_EQ(pending->cfes[1], cfe(12));
    EXPECT_TRUE(pending->unreadable.empty());

    // taken removes only the pending mark; the authorised document file is still read back below.
    ASSERT_TRUE(keeper.taken(cfe(9)));
    ASSERT_TRUE(keeper.taken(cfe(9))) << "taking it twice is no failure";
    pending = keeper.pending();
    ASSERT_EQ(pending->cfes.size(), 1u);
    EXPECT_EQ(pending->cfes[0].saleId, 12);
    EXPECT_EQ(folder.read(authorizedCfeFileName(cfe(9))), cfe(9).authorizationXml)
        << "the authorised document stays";
    // Name layout: cfe_, company id, sale id, then the access key, so sale 9 of company 2 gives
    // cfe_2_9_<key>.xml.
    EXPECT_EQ(authorizedCfeFileName(cfe(9)), "cfe_2_9_" + cfe(9).accessKey + ".xml");

    Sale sale;
    // fillIssuedSale copies the sale id, key, invoice number and emission time from the kept
    // record into the sale.
    fillIssuedSale(sale, pending->cfes[0]);
    EXPECT_EQ(sale.id, 12);
    EXPECT_EQ(sale.accessKey, cfe(12).accessKey);
    EXPECT_EQ(sale.invoiceNumber, "0000012");
    EXPECT_EQ(sale.emissionAt, cfe(12).emissionAt);
}

TEST_F(AuthorizedCfeKeeperTest, AMarkThatCannotBeReadIsReportedNotDropped) {
    DiskFiscalFolder folder(dir_);
    AuthorizedCfeKeeper keeper(folder);
    // Sale 3 stays whole, sale 4 loses its document, and sale 5 gets a mark that is not JSON.
    // Three files whose names only resemble the keeper's must be ignored.
    ASSERT_TRUE(keeper.keep(cfe(3)));
    ASSERT_TRUE(keeper.keep(cfe(4)));
    ASSERT_TRUE(folder.write(pendingCfeFileName(cfe(5)), "{não é json"));
    ASSERT_TRUE(folder.remove(authorizedCfeFileName(cfe(4))));
    for (const char* other : {"sale_3_cfe.xml", "cfe_x.json", "cfe_.xml"}) {
        ASSERT_TRUE(folder.write(other, "outro"));
    }
    auto pending = keeper.pending();
    ASSERT_TRUE(pending);
    ASSERT_EQ(pending->cfes.size(), 1u);
    EXPECT_EQ(pending->cfes[0].saleId, 3);
    // Exactly two unreadable entries also shows that the three look-alike names were not counted.
    EXPECT_EQ(pending->unreadable.size(), 2u) << "sale 4 without its document, sale 5 garbled";
}

TEST_F(AuthorizedCfeKeeperTest, AFolderThatCannotBeWrittenIsAClearFailure) {
    std::filesystem::create_directories(dir_);
    // A plain file stands where the folder should be, so the keeper cannot write under that path.
    std::ofstream(dir_ / "ocupado") << "um arquivo onde a pasta deveria estar";
    DiskFiscalFolder folder(dir_ / "ocupado");
    auto kept = AuthorizedCfeKeeper(folder).keep(cfe(1));
    ASSERT_FALSE(kept);
    // The error text must carry the path, so the place that failed is named.
    EXPECT_NE(kept.error().find("ocupado"), std::string::npos) << kept.error();
}

// Records the order of the writes and fails the ones it is told to.
class ScriptedFolder : public FiscalFolder {
public:
    // Each name is recorded before the failure check, so a refused write still shows in the order.
    // Names starting with failWritesStartingWith fail with a fixed message and store nothing.
    std::expected<void, std::string> write(std::string_view name, std::string_view text) override {
        writes.emplace_back(name);
        if (name.starts_with(failWritesStartingWith)) {
            return std::unexpected(std::string("disco cheio"));
        }
        files[std::string(name)] = text;
        return {};
    }
    // std::map::at throws for a name never written, so reads here only cover files the keeper
    // wrote itself.
    std::expected<std::string, std::string> read(std::string_view name) const override {
        return files.at(std::string(name));
    }
    // Listing always fails, so anything that needs the folder's names has to pass this error on.
    std::expected<std::vector<std::string>, std::string> names() const override {
        return std::unexpected(std::string("pasta inacessível"));
    }
    // Removing a name that is absent is no error here.
    std::expected<void, std::string> remove(std::string_view name) override {
        files.erase(std::string(name));
        return {};
    }
    std::vector<std::string> writes;
    std::map<std::string, std::string> files;
    std::string failWritesStartingWith = "\x01";
};

TEST(AuthorizedCfeKeeper, TheDocumentIsWrittenBeforeTheMarkAndFailuresReachTheCaller) {
    ScriptedFolder folder;
    // Only the pending mark's write fails; the document and record writes before it succeed.
    folder.failWritesStartingWith = "pending_";
    AuthorizedCfeKeeper keeper(folder);
    auto kept = keeper.keep(cfe(8));
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error(), "disco cheio");
    // The order shows the document is written first, then the record, then the mark. A failure on
    // the mark therefore leaves the document already stored.
    EXPECT_EQ(folder.writes,
              (std::vector<std::string>{authorizedCfeFileName(cfe(8)), cfeRecordFileName(cfe(8)),
                                        pendingCfeFileName(cfe(8))}));
    EXPECT_EQ(folder.files.count(authorizedCfeFileName(cfe(8))), 1u);
    auto pending = keeper.pending();
    ASSERT_FALSE(pending) << "a folder that cannot be listed is a failure, not an empty list";
    EXPECT_EQ(pending.error(), "pasta inacessível");
}

TEST_F(AuthorizedCfeKeeperTest, ASalesDocumentIsGivenForThatSaleOnly) {
    DiskFiscalFolder folder(dir_);
    AuthorizedCfeKeeper keeper(folder);
    ASSERT_TRUE(keeper.keep(cfe(27)));
    // identityOf builds the identity from the stored sale, company 2 and the backend. The cases
    // below show that creation time, total, backend and company each refuse a match on their own.
    const SaleIdentity same = identityOf(storedSale(27), 2, kBackend);
    auto found = keeper.find(same);
    ASSERT_TRUE(found) << found.error();
    // A match is Pending until taken, and Taken afterwards.
    EXPECT_EQ(found->state, AuthorizedCfeKeeper::Kept::State::Pending);
    EXPECT_EQ(found->cfe, cfe(27));
    ASSERT_TRUE(keeper.taken(cfe(27)));
    EXPECT_EQ(keeper.find(same)->state, AuthorizedCfeKeeper::Kept::State::Taken);

    struct Case {
        const char* what;
        SaleIdentity identity;
    };
    // Each variant changes exactly one field of the matching identity.
    SaleIdentity later = same;
    later.createdAt = "2027-03-01T09:00:00.000";
    SaleIdentity dearer = same;
    dearer.total = 4990;
    SaleIdentity elsewhere = same;
    elsewhere.backend = "https://outro.exemplo";
    SaleIdentity otherUnit = same;
    otherUnit.companyId = 3;
    for (const Case& c :
         {Case{"a new sale #27 after the data was replaced", later}, Case{"another total", dearer},
          Case{"another backend", elsewhere}, Case{"another unit", otherUnit}}) {
        auto other = keeper.find(c.identity);
        ASSERT_TRUE(other) << c.what;
        EXPECT_EQ(other->state, AuthorizedCfeKeeper::Kept::State::None) << c.what;
        EXPECT_FALSE(other->cfe) << c.what;
    }
    // For an identity that does not match, find still lists the record it passed over; here that
    // is the single record of sale 27.
    EXPECT_EQ(keeper.find(later)->others.size(), 1u) << "named for the log";

    // A document replaced by another CF-e is never given as the recorded one.
    ASSERT_TRUE(folder.write(authorizedCfeFileName(cfe(27)), cfeXml(std::string(44, '9'), 27)));
    EXPECT_EQ(keeper.find(same)->state, AuthorizedCfeKeeper::Kept::State::None);
}

TEST_F(AuthorizedCfeKeeperTest,
       DocumentsNamedBySaleIdOnlyAreMovedAsideWholeAndNeverTakenForANewSale) {
    DiskFiscalFolder folder(dir_);
    // Side folder for files named by sale id only; it sits under the test folder, so TearDown
    // removes it.
    DiskFiscalFolder legacy(dir_ / legacyFolderName);
    const std::string key = std::string(43, '5') + "1";
    const std::string old = cfeXml(key, 27);
    // Old-style files: sale 27's authorised and sent documents, sale 30's authorised document, and
    // a JSON pending mark for sale 27. A cancellation of sale 30 must stay where it is.
    ASSERT_TRUE(folder.write("authorized_sale_27_cfe.xml", old));
    ASSERT_TRUE(folder.write("sale_27_cfe.xml", "<CFe>enviado</CFe>"));
    ASSERT_TRUE(folder.write("authorized_sale_30_cfe.xml", cfeXml(std::string(44, '6'), 30)));
    ASSERT_TRUE(folder.write("pending_cfe_27.json",
                             R"({"sale_id": 27, "access_key": ")" + key +
                                 R"(", "invoice_number": "000027", "invoice_serie": "001",)"
                                 R"( "emission_at": "2026-12-16T10:20:00", "company_id": 2})"));
    ASSERT_TRUE(folder.write("cancel_sale_30_cfe.xml", "<CFeCanc/>"));
    // This name is already taken in the side folder, so the moved sale_27_cfe.xml has to get
    // another one.
    ASSERT_TRUE(legacy.write("sale_27_cfe.xml", "de uma troca anterior"));

    const LegacyMove moved = moveLegacyFiscalFiles(folder, legacy);
    EXPECT_TRUE(moved.failed.empty()) << moved.failed.front();
    // Four files move: both documents of sale 27, sale 30's authorised document and the pending
    // mark.
    EXPECT_EQ(moved.moved.size(), 4u);
    EXPECT_EQ(legacy.read("authorized_sale_27_cfe.xml"), old) << "moved whole";
    // The clash is resolved with a -2 suffix before the extension, and the earlier file stays
    // untouched.
    EXPECT_EQ(legacy.read("sale_27_cfe-2.xml"), "<CFe>enviado</CFe>") << "no name is reused";
    EXPECT_EQ(legacy.read("sale_27_cfe.xml"), "de uma troca anterior");
    for (const char* gone : {"authorized_sale_27_cfe.xml", "sale_27_cfe.xml",
                             "authorized_sale_30_cfe.xml", "pending_cfe_27.json"}) {
        EXPECT_FALSE(folder.read(gone)) << gone;
    }
    EXPECT_TRUE(folder.read("cancel_sale_30_cfe.xml")) << "only the files named above move";

    // The pending CF-e is kept again, without an identity: sent for no sale until proven.
    AuthorizedCfeKeeper keeper(folder);
    // One pending CF-e comes back, carrying the key of sale 27's moved document.
    ASSERT_EQ(keeper.pending()->cfes.size(), 1u);
    EXPECT_FALSE(keeper.pending()->cfes[0].saleCreatedAt);
    const Sale newSale = storedSale(27, "2027-03-01T09:00:00"); // created after the CF-e
    // Same creation time as the original, but a total of 49.9 instead of 10.
    Sale dearer = storedSale(27);
    dearer.saleItems[0].price = 49.9;
    dearer.total = 49.9;
    for (const Sale* other : {&newSale, static_cast<const Sale*>(&dearer)}) {
        // With no creation time in the record, find needs the sale itself to decide; both the
        // later sale and the dearer sale are refused.
        auto found = keeper.find(identityOf(*other, 2, kBackend), other);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->state, AuthorizedCfeKeeper::Kept::State::None)
            << "a new sale #27 never gets the old CF-e";
    }
    const Sale original = storedSale(27);
    auto found = keeper.find(identityOf(original, 2, kBackend), &original);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state, AuthorizedCfeKeeper::Kept::State::Pending)
        << "its own sale proves it: created before it, no fiscal document, the same total";
    EXPECT_EQ(found->cfe->accessKey, key);
    EXPECT_EQ(keeper.pending()->cfes[0].saleCreatedAt, "2026-12-16T10:19:00.000")
        << "and the record now names it";
    EXPECT_TRUE(moveLegacyFiscalFiles(folder, legacy).moved.empty()) << "nothing left to move";
}

} // namespace
} // namespace pdv::core
