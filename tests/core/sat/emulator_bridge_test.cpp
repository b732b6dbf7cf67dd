// The whole exchange, for real: sale -> CF-e document -> bridge -> the emulated device library
// (loaded from the build) -> reply -> getInfo, and the cancellation of the last sale.
#include "../fiscal/fixture_files.h"
#include "../scratch_folder.h"
#include "build_paths.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/sat/sat_service.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace pdv::core {
namespace {

using testing::fixtureCompany;
using testing::fixtureSale;

// Mod-11 check digit: digits are weighted 2 to 9 from the right, starting again at 2 after 9. A
// remainder of 0 or 1 gives 0, otherwise 11 minus the remainder. For "12": 2*2 + 1*3 = 7, so the
// digit is 11 - 7 = 4.
int checkDigit(const std::string& first43) {
    int sum = 0, weight = 2;
    for (auto it = first43.rbegin(); it != first43.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

class EmulatorBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own state file in the scratch folder, so CF-e numbering starts
        // afresh. The clock and activation code overrides are cleared so values set earlier in the
        // process do not leak in.
        setenv("KAVRIN_SATEMU_STATE_FILE", stateFile_.c_str(), 1);
        unsetenv("KAVRIN_SATEMU_NOW");
        unsetenv("KAVRIN_SATEMU_ACTIVATION_CODE");
    }
    void TearDown() override {
        unsetenv("KAVRIN_SATEMU_STATE_FILE");
        unsetenv("KAVRIN_SATEMU_NOW");
    }

    SatService bridge(const Company& company) {
        // Opens the device named EMULADOR, with the library found under the build's sat-emulator
        // folder. Numbers carry over between calls through the state file, as the second sale's
        // 000002 shows.
        auto opened = SatService::open("EMULADOR", company, SatEnvironment{}, random_,
                                       {"/nowhere", KAVRIN_BINARY_DIR + "/src/sat-emulator"});
        EXPECT_TRUE(opened) << (opened ? "" : opened.error());
        return std::move(*opened);
    }

    SatReply send(const char* saleFile, const Company& company) {
        // Sale XML is written from a fixture sale. The company's activation code is sent, or an
        // empty one when the company has none.
        const std::string document =
            CfeDocumentWriter::saleXml(fixtureSale(saleFile), company, SatEnvironment{});
        auto reply = bridge(company).sendSaleData(company.satActivationCode.value_or(""), document);
        EXPECT_TRUE(reply);
        // An empty reply on failure lets the field checks fail instead of the test stopping.
        return reply.value_or(SatReply{});
    }

    StandardRandomSource random_;
    testing::ScratchFolder scratch_{"kavrin-satemu"};
    std::filesystem::path stateFile_ = scratch_.path() / "state.json";
};

TEST_F(EmulatorBridge, IssuesTheSaleAndGetInfoReadsIt) {
    const Company company = fixtureCompany("company_test.json");
    const SatReply reply = send("sale_product.json", company);
    // A successful issue answers with twelve fields; the refusals further down answer with six.
    ASSERT_EQ(reply.size(), 12u) << reply.dump();
    EXPECT_EQ(reply["EEEEE"], "06000");
    EXPECT_EQ(reply["valorTotalCFe"], "10.00");
    EXPECT_EQ(reply["CPFCNPJValue"], "");
    EXPECT_EQ(reply["assinaturaQRCODE"].get<std::string>().size(), 344u);
    // chaveConsulta is a three-character prefix plus the 44-digit key, and the last digit must be
    // the mod-11 digit of the first 43.
    const std::string key = reply["chaveConsulta"].get<std::string>().substr(3);
    ASSERT_EQ(key.size(), 44u);
    EXPECT_EQ(key.back() - '0', checkDigit(key.substr(0, 43)));
    EXPECT_EQ(key.substr(20, 2), "59");
    EXPECT_EQ(key.substr(6, 14), "08427847000169");

    // getInfo reads the archive back into the CF-e XML, together with its invoice number and
    // series.
    const std::string archive = reply["arquivoCFeBase64"];
    ASSERT_GT(archive.size(), 100u);
    const auto info = CfeDocumentWriter::getInfo(archive, DateTime{2026, 12, 16});
    ASSERT_TRUE(info) << info.error();
    // The first sale on a fresh state file gets number 000001.
    EXPECT_EQ(info->invoiceNumber, "000001");
    EXPECT_EQ(info->invoiceSerie, "001");
    const Json cfe = parkerFromXml(info->xml).value()["CFe"]["infCFe"];
    EXPECT_EQ(cfe["det"]["prod"]["vItem"], "10.00");
    EXPECT_EQ(cfe["total"]["vCFe"], "10.00");
    EXPECT_EQ(cfe["pgto"]["vTroco"], "0.00");
    EXPECT_EQ(cfe["emit"]["xFant"], "EMPRESA DE TREINAMENTO");
    EXPECT_NE(info->xml.find("Id=\"CFe" + key + "\""), std::string::npos);

    // A new bridge over the same state file continues the numbering.
    const SatReply second = send("sale_product.json", company);
    EXPECT_EQ(CfeDocumentWriter::getInfo(second["arquivoCFeBase64"].get<std::string>(), {})
                  ->invoiceNumber,
              "000002");
}

TEST_F(EmulatorBridge, ComboSaleWithACustomerPaidByCardAndPixGivesNoChange) {
    const SatReply reply = send("sale_combo.json", fixtureCompany("company_test.json"));
    ASSERT_EQ(reply["EEEEE"], "06000") << reply.dump();
    // The products and the combo, 79.00, less their 0.44 share of the general discount.
    EXPECT_EQ(reply["valorTotalCFe"], "78.56");
    EXPECT_EQ(reply["CPFCNPJValue"], "12345678909");
    const auto info = CfeDocumentWriter::getInfo(reply["arquivoCFeBase64"].get<std::string>(), {});
    const Json cfe = parkerFromXml(info->xml).value()["CFe"]["infCFe"];
    EXPECT_EQ(cfe["det"].size(), 4u);
    EXPECT_EQ(cfe["pgto"]["vTroco"], "0.00")
        << "paid exactly by card and PIX: the CF-e's payments cover it, with no change";
    EXPECT_EQ(cfe["total"]["ICMSTot"]["vDesc"], "1.50");
}

TEST_F(EmulatorBridge, RefusalsComeAsSixFields) {
    Company company = fixtureCompany("company_test.json");
    struct Case {
        const char* label;
        const char* sale;
        Company company;
        const char* code;
    };
    // Each case changes one thing from a company that does issue: a wrong activation code, or
    // envId 1.
    Company wrongCode = company;
    wrongCode.satActivationCode = "00000000";
    Company production = company;
    production.envId = 1; // another software house CNPJ and signAC than the device's link
    const Case cases[] = {
        {"activation code", "sale_product.json", wrongCode, "06001"},
        {"application link", "sale_product.json", production, "06004"},
        {"no lines", "sale_services.json", company, "06010"},
    };
    for (const auto& c : cases) {
        const SatReply reply = send(c.sale, c.company);
        // Refusals carry six fields and never the archive.
        EXPECT_EQ(reply.size(), 6u) << c.label << reply.dump();
        EXPECT_EQ(reply["EEEEE"], c.code) << c.label;
        EXPECT_FALSE(reply.contains("arquivoCFeBase64"));
    }
}

TEST_F(EmulatorBridge, CancelsTheLastSaleWithinThirtyMinutesOnly) {
    const Company company = fixtureCompany("company_test.json");
    // A fixed clock through KAVRIN_SATEMU_NOW lets the window be crossed exactly: 31 minutes after
    // the issue is outside it, 29 minutes is inside.
    const std::time_t issuedAt = 1'800'000'000;
    setenv("KAVRIN_SATEMU_NOW", std::to_string(issuedAt).c_str(), 1);
    const SatReply issued = send("sale_product.json", company);
    Sale sale = fixtureSale("sale_product.json");
    sale.accessKey = issued["chaveConsulta"].get<std::string>().substr(3);

    setenv("KAVRIN_SATEMU_NOW", std::to_string(issuedAt + 31 * 60).c_str(), 1);
    // The late attempt comes first and must leave the sale cancellable, which the 29-minute
    // attempt then shows.
    const auto late = bridge(company).CancelarUltimaVenda(sale);
    ASSERT_TRUE(late);
    EXPECT_EQ((*late)["EEEEE"], "07007") << late->dump();
    EXPECT_FALSE(late->contains("xml"));

    setenv("KAVRIN_SATEMU_NOW", std::to_string(issuedAt + 29 * 60).c_str(), 1);
    const auto cancelled = bridge(company).CancelarUltimaVenda(sale);
    ASSERT_TRUE(cancelled);
    ASSERT_EQ((*cancelled)["EEEEE"], "07000") << cancelled->dump();
    const std::string xml = (*cancelled)["xml"];
    // The cancellation names the sale's key in chCanc and repeats its total of 10.00.
    EXPECT_NE(xml.find("chCanc=\"CFe" + *sale.accessKey + "\""), std::string::npos);
    EXPECT_EQ(parkerFromXml(xml).value()["CFeCanc"]["infCFe"]["total"]["vCFe"], "10.00");

    // The last sale is already cancelled, so cancelling it again is refused.
    const auto again = bridge(company).CancelarUltimaVenda(sale);
    EXPECT_EQ((*again)["EEEEE"], "07002");
}

TEST_F(EmulatorBridge, CancelOfAnotherKeyIsRefused) {
    const Company company = fixtureCompany("company_test.json");
    // Two sales are issued, so the first one's key is no longer the last sale's key.
    const SatReply first = send("sale_product.json", company);
    send("sale_product.json", company);
    const auto reply = bridge(company).CancelarUltimaVenda(
        std::string_view(first["chaveConsulta"].get<std::string>()).substr(3));
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["EEEEE"], "07002");
}

TEST_F(EmulatorBridge, ProcessesSharingTheStateFileNeverRepeatANumber) {
    const Company company = fixtureCompany("company_test.json");
    const std::string document =
        CfeDocumentWriter::saleXml(fixtureSale("sale_product.json"), company, SatEnvironment{});
    // Four processes of 25 sales each share one state file.
    constexpr int processes = 4;
    constexpr int salesEach = 25;
    std::vector<std::pair<pid_t, int>> children;
    for (int p = 0; p < processes; ++p) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        // The fork happens before the library is loaded, so each child loads its own copy and only
        // the state file is shared.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(out[0]);
            // Each process loads the device library and issues its sales as fast as it can; it
            // writes the nCFe of each (or "x" for any other reply) on the pipe.
            SatService device = bridge(company);
            for (int i = 0; i < salesEach; ++i) {
                const auto reply = device.sendSaleData("12345678", document);
                const std::string key =
                    reply ? replyField(*reply, "chaveConsulta").value_or("") : std::string();
                const std::string line =
                    (key.size() == 47 ? key.substr(34, 6) : std::string("x")) + "\n";
                // _exit skips the test framework's shutdown in the forked copy, and status 2 marks
                // a write that failed.
                if (::write(out[1], line.data(), line.size()) < 0) {
                    ::_exit(2);
                }
            }
            ::_exit(0);
        }
        ::close(out[1]);
        // The parent closed its write end just above, so reading this pipe ends when the child
        // exits.
        children.emplace_back(child, out[0]);
    }
    std::multiset<std::string> numbers;
    for (const auto& [child, pipe] : children) {
        std::string text;
        char buffer[256];
        // Each pipe is read to its end before waitpid, so a child never blocks on a full pipe
        // while the parent waits for it.
        for (ssize_t got; (got = ::read(pipe, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::istringstream lines(text);
        for (std::string number; std::getline(lines, number);) {
            numbers.insert(number);
        }
    }
    // 100 lines in all, so no child lost any output.
    EXPECT_EQ(numbers.size(), std::size_t{processes * salesEach});
    EXPECT_EQ(numbers.count("x"), 0u) << "every sale is issued";
    // The set drops repeats, so equal sizes mean no number came twice.
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size())
        << "a number was issued twice";
    const SatReply next = send("sale_product.json", company);
    // After 100 sales the next one is number 101: 1000001 + 100 = 1000101, whose last six digits
    // are 000101.
    EXPECT_EQ(next["chaveConsulta"].get<std::string>().substr(34, 6),
              std::to_string(1000001 + processes * salesEach).substr(1))
        << "the state file holds the last number of all";
}

} // namespace
} // namespace pdv::core
