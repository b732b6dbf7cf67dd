/*
 * Drives SessionStore over an in-memory storage, with writes released only by
 * ManualScheduler::runPending. The tests check that writes within one turn collapse into a single
 * save carrying the last value, and that credentials and company data never reach the saved text.
 * They also check that unparsable or deeply nested text is set aside and the store starts empty,
 * and that loading keeps only known keys whose values have the expected type.
 */
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// In-memory storage that records every save.
class MemoryStorage : public SessionStorage {
public:
    // What load returns; save replaces it and setAside clears it, so a store reopened over the
    // same object sees the last save.
    std::optional<std::string> text;
    // Every saved text in order, so tests can count saves and inspect each one.
    std::vector<std::string> saves;
    int setAsideCalls = 0;

    std::optional<std::string> load() override { return text; }
    bool save(const std::string& t) override {
        saves.push_back(t);
        text = t;
        return true;
    }
    // Counts calls so tests can tell whether the loaded text was rejected.
    std::optional<std::string> setAside() override {
        ++setAsideCalls;
        text.reset();
        return std::string("aside");
    }
};

} // namespace

TEST(SessionStore, WritesInOneTurnAreSavedOnceWithTheLastValue) {
    ManualScheduler scheduler;
    MemoryStorage storage;
    SessionStore store(scheduler, storage);
    store.open();
    store.write("cashierID", Json(3));
    store.write("cashierID", Json(7));
    // Nothing is saved while the turn is still running.
    EXPECT_TRUE(storage.saves.empty());
    scheduler.runPending();
    ASSERT_EQ(storage.saves.size(), 1u);
    EXPECT_EQ(Json::parse(storage.saves[0])["cashierID"], 7);
}

TEST(SessionStore, CredentialsNeverReachTheFile) {
    ManualScheduler scheduler;
    MemoryStorage storage;
    SessionStore store(scheduler, storage);
    store.open();
    store.write(session_keys::authToken, Json("secret-token"));
    // The company carries the activation code, and the test expects no "company" key at all in the
    // saved text.
    store.write(session_keys::company, Company{.id = 1, .satActivationCode = "123"});
    store.write(session_keys::companies, Json::array({{{"id", 1}}}));
    store.write(session_keys::professionals, std::vector<Professional>{{.id = 4, .name = "Ana"}});
    scheduler.runPending();
    ASSERT_EQ(storage.saves.size(), 1u);
    const Json file = Json::parse(storage.saves[0]);
    EXPECT_FALSE(file.contains("authToken"));
    EXPECT_FALSE(file.contains("company"));
    EXPECT_FALSE(file.contains("companies"));
    // Professionals are not credentials and are kept.
    EXPECT_EQ(file["professionals"][0]["name"], "Ana");
    EXPECT_EQ(storage.saves[0].find("secret-token"), std::string::npos);
}

TEST(SessionStore, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    ManualScheduler scheduler;
    MemoryStorage storage;
    storage.text = "{not json";
    SessionStore store(scheduler, storage);
    store.open();
    EXPECT_EQ(storage.setAsideCalls, 1);
    EXPECT_EQ(store.read("cashierID"), nullptr);
    // A header value that is missing renders as the text "null".
    EXPECT_EQ(store.headerText(session_keys::companyId), "null");
}

TEST(SessionStore, ReadsOnlyTheKeysItWritesAndSurvivesADeepFile) {
    ManualScheduler scheduler;
    MemoryStorage storage;
    std::string deep = R"({"cashierID": 5, "unknown": )";
    // 50,000 nested brackets: the store must survive this and treat the text as not its own.
    deep += std::string(50'000, '[') + std::string(50'000, ']') + "}";
    storage.text = deep;
    {
        SessionStore store(scheduler, storage);
        store.open();
        EXPECT_EQ(storage.setAsideCalls, 1) << "a file nested that deep is not the store's";
        store.write(session_keys::cashierID, Json(6));
        scheduler.runPending();
        ASSERT_EQ(storage.saves.size(), 1u);
        // The 5 from the rejected text is gone; only the new write is saved.
        EXPECT_EQ(Json::parse(storage.saves[0]), Json::parse(R"({"cashierID": 6})"));
    }

    // The same storage is reused, so setAsideCalls staying at 1 below means this text is accepted,
    // though only some of its keys should be.
    storage.text = R"({"cashierID": 7, "operatorName": "Ana", "extra": {"a": [1, 2]},
                       "companyId": {"id": 3}, "professionals": [{"id": "não é um número"}],
                       "authToken": "antigo", "operatorPhoto": null})";
    storage.saves.clear();
    SessionStore store(scheduler, storage);
    store.open();
    EXPECT_EQ(storage.setAsideCalls, 1);
    EXPECT_EQ(store.readInt(session_keys::cashierID), 7);
    EXPECT_EQ(store.readText(session_keys::operatorName), "Ana");
    // An unknown key is dropped on load.
    EXPECT_EQ(store.read("extra"), nullptr);
    EXPECT_EQ(store.read(session_keys::companyId), nullptr) << "a map where a number belongs";
    // A professional whose id is text makes the whole list unreadable.
    EXPECT_EQ(store.read(session_keys::professionals), nullptr);
    // A token found in the file is never loaded back.
    EXPECT_EQ(store.read(session_keys::authToken), nullptr);
    // A stored null is kept as a JSON null, unlike a missing key, which reads as no value.
    ASSERT_NE(store.readJson(session_keys::operatorPhoto), nullptr);
    EXPECT_TRUE(store.readJson(session_keys::operatorPhoto)->is_null());
    // serialize holds just the accepted keys.
    EXPECT_EQ(Json::parse(store.serialize()),
              Json::parse(R"({"cashierID": 7, "operatorName": "Ana", "operatorPhoto": null})"));
}
