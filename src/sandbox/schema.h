#pragma once

#include "sandbox/database.h"

namespace pdv::sandbox {

// Creates every table of the sandbox's store (when missing).
void createSchema(Database& db);
// Drops every table, for a reset to the starting state.
void dropSchema(Database& db);

} // namespace pdv::sandbox
