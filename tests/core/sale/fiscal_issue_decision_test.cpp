/*
 * Checks the decisions of fiscal issuing: the step a sale takes given its status, stored document,
 * line types and issuing way; how an NFC-e answer in Json is read into an NfceAnswer and written
 * onto a Sale; when a backend answer means it took a CF-e; and when a kept CF-e is sent or matched
 * against the backend's sale. Every function takes plain values, so each test reads as a table of
 * inputs and expected outcomes.
 */
#include "core/sale/fiscal_issue_decision.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// Builds sale 7 whose lines carry only the given item types; the status, key and authorization XML
// may each be absent.
Sale saleWith(std::optional<std::string> status, std::optional<std::string> accessKey,
              std::optional<std::string> authorizationXml, std::vector<std::string> itemTypes) {
    Sale sale{.id = 7, .status = std::move(status)};
    sale.accessKey = std::move(accessKey);
    sale.authorizationXml = std::move(authorizationXml);
    for (auto& type : itemTypes)
        sale.saleItems.push_back(SaleItem{.itemType = std::move(type)});
    return sale;
}

TEST(FiscalIssueDecision, TheSaleAsTheBackendHasItDecidesTheStep) {
    using enum IssueStep;
    const std::string key(44, '3');
    struct Case {
        const char* what;
        Sale sale;
        FiscalIssueWay way;
        IssueStep step;
    };
    // Cancellation wins over everything, and a key stored with its XML is only printed. A key
    // alone or an empty key counts as not issued. With no product or combo line, the backend way
    // gives ServicesOnly, even for an unknown type "x" or no lines at all, while the device way
    // issues anyway.
    const Case cases[] = {
        {"cancelled, even when issued", saleWith("DELETED", key, "<CFe/>", {"Product"}),
         FiscalIssueWay::SatDevice, Cancelled},
        {"cancelled by the backend's way", saleWith("DELETED", {}, {}, {"Product"}),
         FiscalIssueWay::Backend, Cancelled},
        {"issued: printed, never issued again", saleWith("DONE", key, "<CFe/>", {"Service"}),
         FiscalIssueWay::Backend, PrintExisting},
        {"a key without the document is issued", saleWith({}, key, {}, {"Product"}),
         FiscalIssueWay::Backend, IssueByBackend},
        {"an empty key is no document", saleWith({}, "", "<CFe/>", {"Product"}),
         FiscalIssueWay::SatDevice, IssueOnDevice},
        {"services only on the device still issue", saleWith({}, {}, {}, {"Service"}),
         FiscalIssueWay::SatDevice, IssueOnDevice},
        {"services only by the backend: no NFC-e", saleWith({}, {}, {}, {"Service", "x"}),
         FiscalIssueWay::Backend, ServicesOnly},
        {"no lines by the backend: no NFC-e", saleWith({}, {}, {}, {}), FiscalIssueWay::Backend,
         ServicesOnly},
        {"a combo is a product line", saleWith({}, {}, {}, {"Service", "Combo"}),
         FiscalIssueWay::Backend, IssueByBackend},
    };
    for (const Case& c : cases)
        EXPECT_EQ(issueStep(c.sale, c.way), c.step) << c.what;
}

TEST(FiscalIssueDecision, TheNfceAnswerIsReadOnceAndFillsTheSale) {
    const Json full = Json::parse(R"({"authorization_xml": "<nfeProc/>", "invoice_number": 123,
        "invoice_serie": "1", "emission_at": "2026-03-04T10:20:30.000Z",
        "access_key": "35260312345678000199650010000001231000001234"})");
    const NfceAnswer read = readNfceAnswer(full);
    EXPECT_EQ(read.authorizationXml, "<nfeProc/>");
    EXPECT_EQ(read.invoiceNumber, "123") << "a number is taken as its text";
    EXPECT_EQ(read.invoiceSerie, "1");
    ASSERT_TRUE(read.emissionAt);
    EXPECT_EQ(read.emissionAt->hour, 10);
    EXPECT_EQ(read.accessKey, "35260312345678000199650010000001231000001234");

    Sale sale{.id = 9};
    sale.emissionAt = DateTime{.year = 2020};
    sale.invoiceNumber = "old";
    // Applying the full answer replaces the XML and the emission time that were set beforehand.
    applyNfceAnswer(sale, read);
    EXPECT_EQ(sale.authorizationXml, "<nfeProc/>");
    EXPECT_EQ(sale.emissionAt, read.emissionAt);

    // A thin or strange answer never throws: what is missing is absent, and the sale keeps an
    // emission time the answer does not replace.
    for (const char* text : {R"({})", R"([])", R"("issued")",
                             R"({"authorization_xml": null, "emission_at": "ontem"})"}) {
        const NfceAnswer thin = readNfceAnswer(Json::parse(text));
        EXPECT_FALSE(thin.authorizationXml) << text;
        EXPECT_FALSE(thin.emissionAt) << text;
        // kept starts from the sale as filled by the full answer; the thin answer clears its
        // invoice number and access key but leaves its emission time.
        Sale kept = sale;
        applyNfceAnswer(kept, thin);
        EXPECT_FALSE(kept.invoiceNumber) << text;
        EXPECT_FALSE(kept.accessKey) << text;
        EXPECT_EQ(kept.emissionAt, sale.emissionAt) << text;
    }
}

TEST(FiscalIssueDecision, OnlyASuccessResultMeansTheBackendTookTheCfe) {
    struct Case {
        const char* answer;
        bool taken;
    };
    // Only a top-level object whose result is the text "success" counts; a true value, an array, a
    // bare string and null do not.
    for (const Case& c :
         {Case{R"({"result": "success"})", true}, Case{R"({"result": "error"})", false},
          Case{R"({"result": true})", false}, Case{R"({})", false}, Case{R"(["success"])", false},
          Case{R"("success")", false}, Case{"null", false}})
        EXPECT_EQ(backendTookCfe(Json::parse(c.answer)), c.taken) << c.answer;
}

TEST(FiscalIssueDecision, APendingCfeIsSentOnlyUnderItsUnitAndBackend) {
    const PendingCfeContext now{.leaveOut = 5, .companyId = 2, .backend = "http://b"};
    struct Case {
        const char* what;
        std::int64_t saleId;
        std::optional<std::int64_t> companyId;
        std::string backend;
        bool busy;
        bool sent;
    };
    // A pending CF-e is sent only when it is not the sale named by leaveOut, is not busy, and
    // matches the context's unit and backend; one recorded with neither a unit nor a backend is
    // sent as well.
    for (const Case& c : {
             Case{"its unit and backend", 1, 2, "http://b", false, true},
             Case{"kept before unit and backend were recorded", 1, {}, "", false, true},
             Case{"the sale just posted", 5, 2, "http://b", false, false},
             Case{"already being sent or issued", 1, 2, "http://b", true, false},
             Case{"another unit", 1, 3, "http://b", false, false},
             Case{"another backend", 1, 2, "http://other", false, false},
         }) {
        AuthorizedCfe cfe{.saleId = c.saleId, .companyId = c.companyId, .backend = c.backend};
        EXPECT_EQ(sendsPendingCfeNow(cfe, now, c.busy), c.sent) << c.what;
    }
    EXPECT_FALSE(sendsPendingCfeNow({.saleId = 1, .companyId = 2}, {.companyId = {}}, false))
        << "a CF-e of a unit waits while no unit is chosen";
}

TEST(FiscalIssueDecision, AKeptCfeMeetsTheBackendsSaleOfItsNumber) {
    const AuthorizedCfe cfe{.saleId = 1, .accessKey = "111"};
    Sale stored{.id = 1};
    // An absent or empty key on the backend's sale means send. The same key means it was already
    // taken, and another key means a different document.
    EXPECT_EQ(storedCfeStep(stored, cfe), StoredCfeStep::Send);
    stored.accessKey = "";
    EXPECT_EQ(storedCfeStep(stored, cfe), StoredCfeStep::Send);
    stored.accessKey = "111";
    EXPECT_EQ(storedCfeStep(stored, cfe), StoredCfeStep::AlreadyTaken);
    stored.accessKey = "222";
    EXPECT_EQ(storedCfeStep(stored, cfe), StoredCfeStep::OtherDocument);
}

} // namespace
