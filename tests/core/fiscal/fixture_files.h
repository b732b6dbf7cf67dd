/*
 * Loads fiscal fixture files as raw bytes and parses them into Sale or Company records for the
 * fiscal tests.
 */
#pragma once

#include "build_paths.h"
#include "core/json.h"
#include "core/models/company.h"
#include "core/models/sale.h"

#include <fstream>
#include <sstream>
#include <string>

namespace pdv::core::testing {

inline std::string fiscalFixture(const std::string& name) {
    // Binary mode keeps the file's bytes exactly as stored, so golden XML can be compared byte for
    // byte.
    std::ifstream in(std::string(KAVRIN_FIXTURES_DIR) + "/fiscal/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Sale fixtureSale(const std::string& name) {
    return Sale::fromJson(Json::parse(fiscalFixture(name)));
}

inline Company fixtureCompany(const std::string& name) {
    return Company::fromJson(Json::parse(fiscalFixture(name)));
}

} // namespace pdv::core::testing
