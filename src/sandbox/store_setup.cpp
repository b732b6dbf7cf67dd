/*
 * Brings the store to its starting state: tables are created if missing, then geography data, and
 * demo data when the seed option is "demo", are written in one transaction, but only while the
 * states table is empty. A reset clears state.faults and drops every table before preparing again.
 */
#include "sandbox/demo_seed.h"
#include "sandbox/sandbox_state.h"
#include "sandbox/schema.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

bool alreadySeeded(Database& db) {
    auto statement = db.prepare("SELECT COUNT(*) FROM states");
    statement.step();
    return statement.integer(0) > 0;
}

} // namespace

void prepareStore(SandboxState& state) {
    createSchema(state.db);
    // A store file that was prepared before keeps its data.
    if (alreadySeeded(state.db))
        return;
    Transaction transaction(state.db);
    seedGeography(state.db);
    if (state.options.seed == "demo")
        seedDemo(state.db, state.options.demoPassword, nowMs());
    transaction.commit();
}

void resetStore(SandboxState& state) {
    state.faults.clear();
    dropSchema(state.db);
    prepareStore(state);
}

} // namespace pdv::sandbox
