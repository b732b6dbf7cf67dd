#include "core/sat/authorized_cfe_keeper.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace pdv::core {
namespace {

AuthorizedCfe cfe(std::int64_t saleId) {
    return {.saleId = saleId,
            .accessKey = std::string(43, '3') + std::to_string(saleId % 10),
            .authorizationXml =
                "<CFe><infCFe><ide><nCFe>00000" + std::to_string(saleId) +
                "</nCFe></ide><emit><xNome>Salão Ávila</xNome></emit></infCFe></CFe>",
            .invoiceNumber = "00000" + std::to_string(saleId),
            .invoiceSerie = "001",
            .emissionAt = {2026, 12, 16, 10, 20, static_cast<int>(saleId)}};
}

// A folder of this run only, removed afterwards.
class AuthorizedCfeKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("kavrin-cfe-keeper-" + std::to_string(random()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(AuthorizedCfeKeeperTest, KeepsUntilTheBackendTookItAndNeverLosesTheDocument) {
    DiskFiscalFolder folder(dir_ / "dados");
    AuthorizedCfeKeeper keeper(folder);
    ASSERT_TRUE(keeper.pending()) << "an absent folder holds nothing pending";
    EXPECT_TRUE(keeper.pending()->cfes.empty());

    ASSERT_TRUE(keeper.keep(cfe(12)));
    ASSERT_TRUE(keeper.keep(cfe(9)));
    // Another program run finds them: a new keeper over the same folder.
    DiskFiscalFolder again(dir_ / "dados");
    auto pending = AuthorizedCfeKeeper(again).pending();
    ASSERT_TRUE(pending) << pending.error();
    ASSERT_EQ(pending->cfes.size(), 2u);
    EXPECT_EQ(pending->cfes[0], cfe(9)) << "in sale order, every member as kept";
    EXPECT_EQ(pending->cfes[1], cfe(12));
    EXPECT_TRUE(pending->unreadable.empty());

    ASSERT_TRUE(keeper.taken(9));
    ASSERT_TRUE(keeper.taken(9)) << "taking it twice is no failure";
    pending = keeper.pending();
    ASSERT_EQ(pending->cfes.size(), 1u);
    EXPECT_EQ(pending->cfes[0].saleId, 12);
    EXPECT_EQ(folder.read(authorizedCfeFileName(9)), cfe(9).authorizationXml)
        << "the authorised document stays";

    Sale sale;
    fillIssuedSale(sale, pending->cfes[0]);
    EXPECT_EQ(sale.id, 12);
    EXPECT_EQ(sale.accessKey, cfe(12).accessKey);
    EXPECT_EQ(sale.invoiceNumber, "0000012");
    EXPECT_EQ(sale.emissionAt, cfe(12).emissionAt);
}

TEST_F(AuthorizedCfeKeeperTest, AMarkThatCannotBeReadIsReportedNotDropped) {
    DiskFiscalFolder folder(dir_);
    AuthorizedCfeKeeper keeper(folder);
    ASSERT_TRUE(keeper.keep(cfe(3)));
    ASSERT_TRUE(keeper.keep(cfe(4)));
    ASSERT_TRUE(folder.write(pendingCfeFileName(5), "{não é json"));
    ASSERT_TRUE(folder.remove(authorizedCfeFileName(4)));
    for (const char* other : {"sale_3_cfe.xml", "pending_cfe_x.json", "pending_cfe_.json"}) {
        ASSERT_TRUE(folder.write(other, "outro"));
    }
    auto pending = keeper.pending();
    ASSERT_TRUE(pending);
    ASSERT_EQ(pending->cfes.size(), 1u);
    EXPECT_EQ(pending->cfes[0].saleId, 3);
    EXPECT_EQ(pending->unreadable.size(), 2u) << "sale 4 without its document, sale 5 garbled";
}

TEST_F(AuthorizedCfeKeeperTest, AFolderThatCannotBeWrittenIsAClearFailure) {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "ocupado") << "um arquivo onde a pasta deveria estar";
    DiskFiscalFolder folder(dir_ / "ocupado");
    auto kept = AuthorizedCfeKeeper(folder).keep(cfe(1));
    ASSERT_FALSE(kept);
    EXPECT_NE(kept.error().find("ocupado"), std::string::npos) << kept.error();
}

// Records the order of the writes and fails the ones it is told to.
class ScriptedFolder : public FiscalFolder {
public:
    std::expected<void, std::string> write(std::string_view name, std::string_view text) override {
        writes.emplace_back(name);
        if (name.starts_with(failWritesStartingWith)) {
            return std::unexpected(std::string("disco cheio"));
        }
        files[std::string(name)] = text;
        return {};
    }
    std::expected<std::string, std::string> read(std::string_view name) const override {
        return files.at(std::string(name));
    }
    std::expected<std::vector<std::string>, std::string> names() const override {
        return std::unexpected(std::string("pasta inacessível"));
    }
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
    folder.failWritesStartingWith = "pending_";
    AuthorizedCfeKeeper keeper(folder);
    auto kept = keeper.keep(cfe(8));
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error(), "disco cheio");
    EXPECT_EQ(folder.writes,
              (std::vector<std::string>{"authorized_sale_8_cfe.xml", "pending_cfe_8.json"}));
    EXPECT_EQ(folder.files.count("authorized_sale_8_cfe.xml"), 1u);
    auto pending = keeper.pending();
    ASSERT_FALSE(pending) << "a folder that cannot be listed is a failure, not an empty list";
    EXPECT_EQ(pending.error(), "pasta inacessível");
}

} // namespace
} // namespace pdv::core
