/*
 * Runs a SessionStore over a SessionFile on disk, in a scratch folder for each test, and checks
 * what really lands in the file. Writes go through a ManualScheduler, so nothing is saved until
 * runPending is called. The tests cover a restart that keeps ordinary values but drops the token,
 * and a broken file renamed aside under a "session.json.corrupt-" name and then replaced. They
 * also cover paths that are a FIFO, a folder or too large, which must be set aside without
 * start-up blocking.
 */
#include "../scratch_folder.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace pdv::core;
namespace fs = std::filesystem;

// A fresh folder per test under the system's temporary folder, unique to the run. (At namespace
// scope, not in an anonymous namespace: the test classes derive from it.)
class SessionFileTest : public ::testing::Test {
protected:
    // Reads the file as raw bytes so the tests compare exactly what was written.
    static std::string readAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared before folder and path because members are built in declaration order and both
    // derive from the scratch path.
    pdv::core::testing::ScratchFolder scratch{"kavrin-session"};
    fs::path folder = scratch.path() / "work";
    // The nested folders do not exist at first and the first test never creates them, so the
    // store's save has to make them before the restart can read the cashier back.
    std::string path = (folder / "nested" / "session.json").string();
};

// The inner block closes the first store and file before anything is read back, standing in for
// the end of one run; runPending is the only point where the save happens.
TEST_F(SessionFileTest, ValuesSurviveARestartButCredentialsDoNot) {
    ManualScheduler scheduler;
    {
        SessionFile file(path);
        SessionStore store(scheduler, file);
        store.open();
        store.write(session_keys::cashierID, Json(42));
        store.write(session_keys::authToken, Json("token-123"));
        store.write(session_keys::professionals,
                    std::vector<Professional>{{.id = 7, .name = "Joana Lima"}});
        scheduler.runPending();
    }
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is renamed over the store";
    // The token must not appear anywhere in the text, not just under its own key.
    EXPECT_EQ(readAll(path).find("token-123"), std::string::npos);

    // A new file object and store over the same path read back what the first run saved: the
    // cashier and the professionals, but no token.
    SessionFile file(path);
    SessionStore restarted(scheduler, file);
    restarted.open();
    EXPECT_EQ(restarted.readInt(session_keys::cashierID), 42);
    EXPECT_EQ(restarted.read(session_keys::authToken), nullptr);
    ASSERT_TRUE(restarted.readProfessionals());
    EXPECT_EQ(restarted.readProfessionals()->at(0).name, "Joana Lima");
}

// The text is cut off mid-object, so it cannot be parsed; the store starts empty, and the original
// bytes must survive in exactly one side file.
TEST_F(SessionFileTest, AnUnreadableFileIsKeptAsideNotDeleted) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "{\"cashierID\": 3, truncated";
    ManualScheduler scheduler;
    SessionFile file(path);
    SessionStore store(scheduler, file);
    store.open();
    EXPECT_EQ(store.read(session_keys::cashierID), nullptr);

    int kept = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        if (entry.path().filename().string().starts_with("session.json.corrupt-")) {
            EXPECT_EQ(readAll(entry.path()), "{\"cashierID\": 3, truncated");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);

    // After the bad file is set aside, the next save creates session.json afresh at the same path.
    store.write(session_keys::cashierID, Json(-1));
    scheduler.runPending();
    EXPECT_EQ(Json::parse(readAll(path))["cashierID"], -1) << "a new store is written in its place";
}

// Each case leaves something at the path that a plain read would hang on or should not load. open
// runs on another thread with a 20 second limit. A FIFO blocks a reader until a writer opens it,
// so on timeout the test opens it for writing without blocking, which releases the reader and lets
// get return.
TEST_F(SessionFileTest, WhatIsNotARegularFileOfSaneSizeIsSetAsideWithoutWaiting) {
    struct Case {
        const char* label;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
        {"too large",
         [](const std::string& p) {
             // The value alone is maximumSessionFileSize characters, so the whole text is over the
             // limit while still being valid JSON.
             std::ofstream(p) << "{\"cashierID\": 1, \"operatorName\": \""
                              << std::string(maximumSessionFileSize, 'a') << "\"}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The folder is wiped for each case so the previous case's file is gone and the corrupt-
        // count starts from zero.
        fs::remove_all(folder);
        fs::create_directories(fs::path(path).parent_path());
        c.make(path);
        ManualScheduler scheduler;
        SessionFile file(path);
        SessionStore store(scheduler, file);
        auto opened = std::async(std::launch::async, [&] { store.open(); });
        if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "start-up waits on the session file";
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK)); // lets a waiting reader go
        }
        // get also rethrows anything that open threw.
        opened.get();
        EXPECT_EQ(store.read(session_keys::cashierID), nullptr);

        int kept = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
            // The bool from starts_with adds one for each set-aside entry.
            kept += entry.path().filename().string().starts_with("session.json.corrupt-");
        }
        EXPECT_EQ(kept, 1);
        store.write(session_keys::cashierID, Json(4));
        scheduler.runPending();
        EXPECT_EQ(Json::parse(readAll(path))["cashierID"], 4) << "a new store takes its place";
    }
}
