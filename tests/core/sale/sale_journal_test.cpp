// The journal of sales in flight and of the cart in progress: what it keeps at each step of a
// sale, what a new start offers, and its file (written whole, read within limits, an unreadable
// one set aside).
#include "core/sale/sale_journal.h"
#include "core/sale/sale_journal_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace pdv::core;
namespace fs = std::filesystem;

namespace {

// Always draws 0.5, so attemptKeyForPost gives the same key every time it makes one; the end of
// the first journal test relies on this.
class JournalRandom : public RandomSource {
public:
    double nextUnit() override { return 0.5; }
};

// A discounted line, 2 × 39.90 − 4.70 = 75.10, with a reason and a stock figure that the journal
// has to carry back.
CartRow journalShampoo() {
    return {.name = "Shampoo Hidratante 300ml",
            .quantity = 2,
            .amount = 39.9,
            .item_id = 1001,
            .item_type = "Product",
            .discount = 4.7,
            .subtotal = 75.1,
            .discount_reason = "cliente antiga",
            .available = 12,
            .weightScale = false};
}

// A weighed line whose quantity and subtotal have three and four decimals, which the round trip
// must return unchanged.
CartRow journalCoffee() {
    return {.name = "Café Especial (kg)",
            .quantity = 0.355,
            .amount = 89.9,
            .item_id = 1008,
            .item_type = "Product",
            .subtotal = 31.9145,
            .available = 4.25,
            .weightScale = true};
}

// weightScale is left unset and the component's available is null, so the journal's text must keep
// both absences.
CartRow journalCombo() {
    return {.name = "Combo Corte + Barba",
            .quantity = 1,
            .amount = 70,
            .item_id = 1041,
            .item_type = "Combo",
            .subtotal = 70,
            .weightScale = std::nullopt,
            .items = Json::parse(R"([{"item":{"id":1022,"type":"Service","name":"Corte Masculino",
                "price":"45.0","available":null},"qty":1,"subtotal":40.0}])")};
}

// Carries a professional and a customer beside the rows, so a round trip checks those fields as
// well.
CartInProgress journalCart() {
    return {.rows = {journalShampoo(), journalCoffee(), journalCombo()},
            .professionalId = 3,
            .professionalName = "Ana Souza",
            .professionalPhoto = "http://127.0.0.1/images/avatars/ana.png",
            .customerId = 101,
            .customerName = "Mariana Conceição"};
}

AttemptInFlight journalAttempt(std::string key) {
    return {.key = std::move(key), .startedAt = 1'800'000'000, .total = 176.01, .cashierId = 9};
}

TEST(SaleJournal, KeepsTheCartItsKeyAndItsPostsThroughASale) {
    JournalRandom random;
    SaleJournal journal{.operatorId = 1, .companyId = 2};
    EXPECT_EQ(startOffer(journal), StartOffer::Nothing);

    struct Step {
        const char* name;
        std::function<void(SaleJournal&)> act;
        bool hasKey;
        std::size_t rows;
        std::size_t inFlight;
        StartOffer offer;
    };
    std::string key;
    // Each step runs on the journal left by the one before, so their order is the scenario. A sent
    // post outranks the cart in what a start offers. A post not stored drops its in-flight entry
    // but keeps the key for the retry. Only a stored post clears both the cart and the key.
    const Step steps[] = {
        {"items rung up", [](SaleJournal& j) { noteCart(j, journalCart()); }, false, 3, 0,
         StartOffer::RecoverCart},
        {"finished: the cart gets its key",
         [&](SaleJournal& j) {
             key = attemptKeyForPost(j, random);
             notePostSent(j, journalAttempt(key));
         },
         true, 3, 1, StartOffer::CheckInFlight},
        {"the connection was refused: nothing stored, the key stays",
         [&](SaleJournal& j) { notePostNotStored(j, key); }, true, 3, 0, StartOffer::RecoverCart},
        {"finished again: the same key",
         [&](SaleJournal& j) {
             EXPECT_EQ(attemptKeyForPost(j, random), key);
             notePostSent(j, journalAttempt(key));
             notePostSent(j, journalAttempt(key)); // a double press keeps one entry
         },
         true, 3, 1, StartOffer::CheckInFlight},
        {"emptied while the post is unsettled: the key stays",
         [](SaleJournal& j) { noteCart(j, {}); }, true, 0, 1, StartOffer::CheckInFlight},
        {"stored: cart and key cleared, the sale known",
         [&](SaleJournal& j) {
             noteCart(j, journalCart());
             notePostStored(j, key, 27);
         },
         false, 0, 0, StartOffer::Nothing},
    };
    for (const Step& step : steps) {
        step.act(journal);
        EXPECT_EQ(!journal.attemptKey.empty(), step.hasKey) << step.name;
        EXPECT_EQ(journal.cart.rows.size(), step.rows) << step.name;
        EXPECT_EQ(journal.inFlight.size(), step.inFlight) << step.name;
        EXPECT_EQ(startOffer(journal), step.offer) << step.name;
    }
    EXPECT_EQ(journal.confirmedSales, std::vector<std::int64_t>{27});

    // A new cart gets a new key; emptying it with nothing in flight drops it.
    noteCart(journal, journalCart());
    // The stored sale cleared the key, so this call makes a new one, which the scripted source
    // makes equal to the first.
    const std::string second = attemptKeyForPost(journal, random);
    EXPECT_EQ(second, key) << "the scripted source gives the same key; a real one never does";
    // An emptied cart with nothing in flight leaves nothing to recover, so the key is dropped and
    // holdsSale turns false.
    noteCart(journal, {});
    EXPECT_TRUE(journal.attemptKey.empty());
    EXPECT_FALSE(holdsSale(journal));
}

TEST(SaleJournal, AStoredPostOfAnotherKeyLeavesTheCartAlone) {
    SaleJournal journal{.operatorId = 1, .companyId = 2};
    noteCart(journal, journalCart());
    journal.attemptKey = "current";
    // The post under "older" is stored while the cart sits under "current". Only that in-flight
    // entry goes and the id is recorded; the cart and its key stay.
    notePostSent(journal, journalAttempt("older"));
    notePostStored(journal, "older", 30);
    EXPECT_EQ(journal.cart, journalCart());
    EXPECT_EQ(journal.attemptKey, "current");
    EXPECT_TRUE(journal.inFlight.empty());
    // Together with 30, that makes 101 stored ids. The list is cut to confirmedSalesKept, with the
    // newest, 199, last.
    for (std::int64_t id = 100; id < 200; ++id)
        notePostStored(journal, "k", id);
    ASSERT_EQ(journal.confirmedSales.size(), confirmedSalesKept);
    EXPECT_EQ(journal.confirmedSales.back(), 199);
}

TEST(SaleJournal, ReadsBackExactlyWhatItWrote) {
    SaleJournal journal{
        .operatorId = 1, .companyId = 2, .cart = journalCart(), .attemptKey = "k-1"};
    notePostSent(journal, journalAttempt("k-1"));
    journal.confirmedSales = {25, 26};
    // journalText followed by journalFromText must give an equal journal. That includes the
    // in-flight attempt, the confirmed ids, and the fields the fixtures leave unset or null.
    auto read = journalFromText(journalText(journal));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, journal);
    // A counter sale without a professional too.
    SaleJournal bare{.operatorId = 7, .companyId = 1};
    bare.cart.rows = {journalCoffee()};
    EXPECT_EQ(journalFromText(journalText(bare)), bare);
}

TEST(SaleJournal, RefusesWhatItDoesNotWrite) {
    const std::string good = journalText({.operatorId = 1, .companyId = 2, .cart = journalCart()});
    // Copies the valid text with one top-level key replaced, so each case spoils exactly one
    // thing.
    const auto with = [&good](const std::string& key, const Json& value) {
        Json json = Json::parse(good);
        json[key] = value;
        return json.dump();
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a list", "[]"},
        {"another format", with("format", 2)},
        {"operator as text", with("operator_id", "1")},
        {"rows not a list", with("cart", Json{{"rows", 1}})},
        {"a bad key", with("attempt_key", "a b")},
        {"a post without its key", with("in_flight", Json::array({Json{{"total", 1.0}}}))},
        {"sales as texts", with("confirmed_sales", Json::array({"27"}))},
        {"nested too deep", std::string(2000, '[') + std::string(2000, ']')},
    };
    // Every case must be refused. They range from text that is not JSON at all to a well-formed
    // journal with one field of the wrong type or an attempt key containing a space.
    for (const auto& c : cases)
        EXPECT_FALSE(journalFromText(c.text)) << c.name;
}

class SaleJournalFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps runs apart in the shared temporary directory. Removing the folder
        // first starts each test with no folder at all.
        folder = fs::temp_directory_path() /
                 ("kavrin-journal-" + std::to_string(std::random_device{}()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Lists the entries that a load renamed aside, found by the .corrupt- marker in their names; a
    // missing folder gives none.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().string().find(".corrupt-") != std::string::npos)
                    found.push_back(entry.path());
        return found;
    }

    fs::path folder;
};

TEST_F(SaleJournalFolderTest, OneFilePerOperatorAndUnitWrittenWhole) {
    const SaleJournalFolder journals(folder);
    // With no file yet, load gives an empty journal carrying the requested operator and company.
    EXPECT_EQ(journals.load(1, 2), (SaleJournal{.operatorId = 1, .companyId = 2}));
    SaleJournal journal{.operatorId = 1, .companyId = 2, .cart = journalCart()};
    ASSERT_TRUE(journals.save(journal));
    // The name carries the operator, then the company: 1 and 2 give sale_journal_1_2.json, so each
    // pair reads only its own file.
    EXPECT_EQ(journals.pathOf(1, 2).filename(), "sale_journal_1_2.json");
    EXPECT_EQ(journals.load(1, 2), journal);
    EXPECT_TRUE(journals.load(1, 1).cart.rows.empty()) << "another unit's journal is its own";
    EXPECT_TRUE(journals.load(2, 2).cart.rows.empty()) << "another operator's too";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

TEST_F(SaleJournalFolderTest, AnUnreadableJournalIsSetAsideAndNeverStopsTheStart) {
    const SaleJournalFolder journals(folder);
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {"not JSON", [](const fs::path& p) { std::ofstream(p) << "{\"format\":1,"; }},
        {"too large",
         [](const fs::path& p) {
             // One byte past maximumJournalFileSize.
             std::ofstream(p) << std::string(maximumJournalFileSize + 1, ' ');
         }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"another operator's",
         [](const fs::path& p) {
             // A well-formed journal for operator 9, stored under operator 1's path. The ids
             // inside must match the file's, or the file is set aside.
             std::ofstream(p) << journalText(
                 {.operatorId = 9, .companyId = 2, .cart = journalCart()});
         }},
    };
    for (const auto& c : cases) {
        // The folder is rebuilt for each case, so the set-aside count belongs to that case alone.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.spoil(journals.pathOf(1, 2));
        // Each spoiled file loads as an empty journal and is moved aside to exactly one .corrupt-
        // entry, leaving its path free. A save then succeeds there.
        EXPECT_EQ(journals.load(1, 2), (SaleJournal{.operatorId = 1, .companyId = 2})) << c.name;
        EXPECT_EQ(setAside().size(), 1u) << c.name;
        EXPECT_FALSE(fs::exists(journals.pathOf(1, 2))) << c.name;
        EXPECT_TRUE(journals.save({.operatorId = 1, .companyId = 2, .cart = journalCart()}))
            << c.name << ": the journal is written again";
    }
}

} // namespace
