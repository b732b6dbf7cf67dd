// The bridge against libraries that misbehave: faked in process, with the device functions' C
// signatures.
#include "core/fiscal/cfe_document_writer.h"
#include "core/sat/sat_library_path.h"
#include "core/sat/sat_service.h"

#include <gtest/gtest.h>
#include <map>

namespace pdv::core {
namespace {

class SteppingRandom : public RandomSource {
public:
    double nextUnit() override { return next_ += 0.1; }

private:
    double next_ = 0.0;
};

std::string lastCode;
std::string lastKey;
std::string lastDocument;
int lastSession = 0;

const char* nullReply(int, const char*, const char*) {
    return nullptr;
}
const char* notUtf8Reply(int, const char*, const char*) {
    return "1|06000|0000|\xff\xfe|";
}
// A success whose buyer document holds a "|": thirteen parts, the signature one place later.
const char* shiftedReply(int, const char*, const char*) {
    return "1|06000|0000|ok|||QUJD|20261216103005|CFe1|10.00|123|QR|ASSINATURA";
}
const char* recordingSale(int session, const char* code, const char* document) {
    lastSession = session;
    lastCode = code;
    lastDocument = document;
    return "1|06010|1999|Rejeição: teste||";
}
const char* recordingCancel(int session, const char* code, const char* key, const char* document) {
    lastSession = session;
    lastCode = code;
    lastKey = key;
    lastDocument = document;
    // "<CFeCanc/>" in Base64: longer than 10 characters, so it is decoded under "xml".
    return "2|07000|0000|ok|||PENGZUNhbmMvPg==|20261216|CFe1|10.00||QR";
}
const char* badBase64Cancel(int, const char*, const char*, const char*) {
    return "2|07000|0000|ok|||***invalido***|20261216|CFe1|10.00||QR";
}
const char* shortArchiveCancel(int, const char*, const char*, const char*) {
    return "2|07000|0000|ok|||QUJD|20261216|CFe1|10.00||QR";
}

class FakeLibrary : public NativeLibrary {
public:
    explicit FakeLibrary(std::map<std::string, void*> symbols) : symbols_(std::move(symbols)) {}
    std::expected<void*, std::string> symbol(const std::string& name) const override {
        const auto found = symbols_.find(name);
        if (found == symbols_.end()) {
            return std::unexpected("undefined symbol: " + name);
        }
        return found->second;
    }

private:
    std::map<std::string, void*> symbols_;
};

NativeLibraryLoader fakeLoader(std::map<std::string, void*> symbols, int* loads = nullptr) {
    return [symbols, loads](
               const std::string&) -> std::expected<std::shared_ptr<NativeLibrary>, std::string> {
        if (loads != nullptr) {
            ++*loads;
        }
        return std::make_shared<FakeLibrary>(symbols);
    };
}

Company testCompany() {
    Company company;
    company.envId = 2;
    company.satActivationCode = "secreto-123";
    return company;
}

TEST(SatService, ModelWithAPathNeverReachesTheFileSystem) {
    SteppingRandom random;
    int loads = 0;
    for (const char* model : {"../../../tmp/evil", "x/../../y", "EMU.so", ""}) {
        const auto bridge = SatService::open(model, testCompany(), {}, random, {"/app", ""},
                                             fakeLoader({}, &loads));
        ASSERT_FALSE(bridge) << model;
        // The platform's own file name (SAT_<model>.so, or .dll in a Windows folder).
        EXPECT_EQ(bridge.error(),
                  "O arquivo " + satLibraryPath(model, "/app", "") + " não foi encontrado");
    }
    EXPECT_EQ(loads, 0);
}

TEST(SatService, MissingLibraryFileGivesTheNotFoundText) {
    SteppingRandom random;
    const auto bridge =
        SatService::open("NAOEXISTE", testCompany(), {}, random, {"/nao/existe", ""});
    ASSERT_FALSE(bridge);
    EXPECT_EQ(bridge.error(), "O arquivo " + satLibraryPath("NAOEXISTE", "/nao/existe", "") +
                                  " não foi encontrado");
}

TEST(SatService, BadRepliesAndMissingFunctionsFailClearly) {
    SteppingRandom random;
    struct Case {
        const char* label;
        std::map<std::string, void*> symbols;
    };
    const Case cases[] = {
        {"null reply", {{"EnviarDadosVenda", reinterpret_cast<void*>(&nullReply)}}},
        {"not UTF-8", {{"EnviarDadosVenda", reinterpret_cast<void*>(&notUtf8Reply)}}},
        {"a field too many", {{"EnviarDadosVenda", reinterpret_cast<void*>(&shiftedReply)}}},
        {"function missing", {}},
    };
    for (const auto& c : cases) {
        auto bridge =
            SatService::open("X", testCompany(), {}, random, {"/app", ""}, fakeLoader(c.symbols));
        ASSERT_TRUE(bridge) << c.label;
        const auto reply = bridge->sendSaleData("12345678", "<CFe/>");
        ASSERT_FALSE(reply) << c.label;
        EXPECT_FALSE(reply.error().empty()) << c.label;
    }
}

TEST(SatService, SendsTextsAsGivenUnderAFreshSessionNumber) {
    SteppingRandom random;
    auto bridge = SatService::open(
        "X", testCompany(), {}, random, {"/app", ""},
        fakeLoader({{"EnviarDadosVenda", reinterpret_cast<void*>(&recordingSale)}}));
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->sessionNumber(), 19000);
    const auto reply = bridge->sendSaleData("12345678", "<CFe>ção</CFe>");
    ASSERT_TRUE(reply);
    EXPECT_EQ(lastSession, 28000);
    EXPECT_EQ(bridge->sessionNumber(), 28000);
    EXPECT_EQ(lastCode, "12345678");
    EXPECT_EQ(lastDocument, "<CFe>ção</CFe>");
    EXPECT_EQ(reply->size(), 6u);
    EXPECT_EQ((*reply)["mensagem"], "Rejeição: teste");
}

TEST(SatService, CancelUsesTheCompanyCodeTheKeyAndTheCancelDocument) {
    SteppingRandom random;
    auto bridge = SatService::open(
        "X", testCompany(), {}, random, {"/app", ""},
        fakeLoader({{"CancelarUltimaVenda", reinterpret_cast<void*>(&recordingCancel)}}));
    ASSERT_TRUE(bridge);
    const std::string key(44, '3');
    const auto reply = bridge->CancelarUltimaVenda(std::string_view(key));
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(lastCode, "secreto-123");
    EXPECT_EQ(lastKey, "CFe" + key);
    EXPECT_EQ(lastDocument, CfeDocumentWriter::cancelXml(key, testCompany(), {}));
    EXPECT_EQ((*reply)["xml"], "<CFeCanc/>");
    EXPECT_EQ(reply->size(), 13u);
}

TEST(SatService, CancelArchiveThatIsShortOrNotBase64) {
    SteppingRandom random;
    auto shortBridge = SatService::open(
        "X", testCompany(), {}, random, {"/app", ""},
        fakeLoader({{"CancelarUltimaVenda", reinterpret_cast<void*>(&shortArchiveCancel)}}));
    const auto reply = shortBridge->CancelarUltimaVenda(std::string_view("1"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->contains("xml"));

    auto badBridge = SatService::open(
        "X", testCompany(), {}, random, {"/app", ""},
        fakeLoader({{"CancelarUltimaVenda", reinterpret_cast<void*>(&badBase64Cancel)}}));
    EXPECT_FALSE(badBridge->CancelarUltimaVenda(std::string_view("1")));
}

} // namespace
} // namespace pdv::core
