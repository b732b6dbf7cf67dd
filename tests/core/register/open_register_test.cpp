/*
 * Tests how the id of the open register is read from, stored in and cleared from the session. Each
 * test gets a SessionStore that is driven by a ManualScheduler and opened over storage that never
 * finds a file, so every test starts from an empty session. The first test writes values of each
 * JSON kind under cashierID and reads them back. The second stores an id and then forgets it.
 */
#include "core/register/open_register.h"
#include "core/session/scheduler.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <gtest/gtest.h>

namespace pdv::core::cashier {
namespace {

// Storage with nothing to load or set aside and a save that always reports success, so the session
// opens empty and its writes never fail.
class NoFileStorage : public SessionStorage {
public:
    std::optional<std::string> load() override { return std::nullopt; }
    bool save(const std::string&) override { return true; }
    std::optional<std::string> setAside() override { return std::nullopt; }
};

class OpenRegister : public ::testing::Test {
protected:
    ManualScheduler scheduler;
    NoFileStorage storage;
    // Members are built in declaration order, so scheduler and storage already exist when the
    // session is constructed over references to them.
    SessionStore session{scheduler, storage};

    void SetUp() override { session.open(); }
};

TEST_F(OpenRegister, OnlyAWholeNonNegativeNumberNamesAnOpenRegister) {
    // Each case pairs the value written under cashierID with the id expected back. A case with no
    // stored value writes nothing.
    const struct {
        std::optional<Json> stored;
        std::optional<std::int64_t> id;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {Json(77), 77},
        {Json(0), 0},
        {Json(-1), std::nullopt},
        {Json("77"), std::nullopt},
        {Json(7.5), std::nullopt},
        {Json(nullptr), std::nullopt},
    };
    for (const auto& c : cases) {
        // All cases share one session and a later value overwrites the one before it. So the case
        // that writes nothing only sees a missing key because it comes first.
        if (c.stored)
            session.write(session_keys::cashierID, *c.stored);
        // On failure, the message names the stored JSON, or "missing".
        EXPECT_EQ(openRegisterId(session), c.id) << (c.stored ? c.stored->dump() : "missing");
    }
}

TEST_F(OpenRegister, RememberedAndForgotten) {
    rememberOpenRegister(session, 41);
    EXPECT_EQ(openRegisterId(session), 41);
    EXPECT_EQ(session.readInt(session_keys::cashierID), 41);
    forgetOpenRegister(session);
    EXPECT_EQ(openRegisterId(session), std::nullopt);
    // Forgetting writes -1 instead of removing the key, and openRegisterId reads -1 as no
    // register, like the -1 case in the first test.
    EXPECT_EQ(session.readInt(session_keys::cashierID), -1) << "the session file keeps -1";
}

} // namespace
} // namespace pdv::core::cashier
