#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/models/company.h"
#include "core/models/sale.h"
#include "core/sat/sat_service.h"
#include "options.h"

#include <expected>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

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

// The outcome of a device call as the exit code: 0 when the reply carries the success code, 1 when
// the device refused or did not answer, with its readable message (what the code means and what
// to do) on err.
int deviceOutcome(const pdv::core::SatReply& reply, std::string_view successCode,
                  std::ostream& err);

// An access key as `send` prints it ("CFe" followed by 44 digits) or its 44 digits alone, as the
// 44 digits; nullopt for anything else.
std::optional<std::string> accessKeyDigits(std::string_view key);

// The emulated device keeps its last sale (which a cancellation must match) in memory, lost when
// the tool's process ends. For the model EMULADOR, when KAVRIN_SATEMU_STATE_FILE is not set, the
// tool sets it to --emulator-state, or to a file of the user's own (see defaultEmulatorStateFile),
// so that `cancel` finds the sale the previous `send` issued. Gives the state file in use (empty
// for another model).
std::string useEmulatorState(const Options& options, std::string_view model);
// $XDG_STATE_HOME (or ~/.local/state)/kavrin-fiscal/emulador-estado.json; on Windows under
// %LOCALAPPDATA%\kavrin-fiscal; the temporary folder when neither is known.
std::string defaultEmulatorStateFile();

// The options every command takes, for the help texts.
const char* commonOptionsHelp();

} // namespace kavrin::fiscal_tool
