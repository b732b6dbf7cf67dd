#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/models/company.h"
#include "core/models/sale.h"
#include "core/sat/sat_service.h"
#include "options.h"

#include <expected>
#include <iosfwd>
#include <string>

namespace kavrin::fiscal_tool {

// The whole content of a file, or of the standard input for "-".
std::expected<std::string, std::string> readInput(const std::string& path);

// The records of the JSON files given with --sale and --company (as the backend sends them).
std::expected<pdv::core::Sale, std::string> loadSale(const Options& options);
std::expected<pdv::core::Company, std::string> loadCompany(const Options& options);

// The installation settings the tool needs, from its options and the KAVRIN_* variables.
pdv::core::SatEnvironment satEnvironment(const Options& options);
pdv::core::SatLibraryLocation libraryLocation(const Options& options);

// The activation code: --activation-code-file, else KAVRIN_SAT_ACTIVATION_CODE, else the
// company's sat_activation_code. Never taken from the command line itself.
std::expected<std::string, std::string> activationCode(const Options& options,
                                                       const pdv::core::Company* company);

// Prints a reply map as indented JSON.
void printReply(std::ostream& out, const pdv::core::SatReply& reply);

} // namespace kavrin::fiscal_tool
