/*
 * Shared helpers for the fiscal tool's commands: reading a file or standard input, loading the
 * --sale and --company JSON into records, resolving the SAT settings from options and environment
 * variables, finding the activation code, turning a device reply into an exit code, normalising
 * access keys and choosing the emulator's state file. Each loader returns a Portuguese error text
 * through std::expected rather than throwing, so a command can print it and exit. activationCode
 * takes the already loaded company, so a command loads the company before asking for the code.
 * useEmulatorState changes the process environment, so it only affects code that reads the
 * variable after the call.
 */
#include "tool_support.h"

#include "core/models/conversion_error.h"
#include "core/sat/device_messages.h"
#include "core/settings/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace kavrin::fiscal_tool {

using namespace pdv::core;

// The whole stream is copied through rdbuf into a string. "-" reads standard input, which has no
// failure path here. Binary mode keeps the bytes unchanged, with no newline translation on
// Windows. u8path reads the path as UTF-8, so non-ASCII names also open on Windows. Only a failed
// open is an error; an empty file gives an empty string.
std::expected<std::string, std::string> readInput(const std::string& path) {
    std::ostringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) {
        return std::unexpected("Não foi possível ler o arquivo " + path);
    }
    text << in.rdbuf();
    return text.str();
}

namespace {

// Common body of loadSale and loadCompany. The steps are: the option is missing, naming it with
// its dashes; reading fails; the text is not a JSON object; Record::fromJson throws
// ConversionError, prefixed with the path. Other exception types are not caught and leave the
// function.
template <typename Record>
std::expected<Record, std::string> loadRecord(const Options& options, const char* option) {
    const auto path = options.value(option);
    if (!path) {
        return std::unexpected(std::string("Falta --") + option + " <arquivo.json>");
    }
    auto text = readInput(*path);
    if (!text) {
        return std::unexpected(text.error());
    }
    // The false third argument turns off parse exceptions. Bad text comes back as a discarded
    // value instead, and the next line checks for it. Arrays and scalars are rejected as well,
    // because fromJson expects an object.
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::unexpected(*path + " não é um objeto JSON");
    }
    try {
        return Record::fromJson(json);
    } catch (const ConversionError& error) {
        return std::unexpected(*path + ": " + error.what());
    }
}

} // namespace

std::expected<Sale, std::string> loadSale(const Options& options) {
    return loadRecord<Sale>(options, "sale");
}

std::expected<Company, std::string> loadCompany(const Options& options) {
    return loadRecord<Company>(options, "company");
}

namespace {

// For every known setting, the option with the setting's own name goes into flags and its
// environment variable into environment. resolveSettings merges both over the platform defaults,
// and it alone decides which source wins. Both callers run this again, so the environment is read
// afresh each time.
Settings resolvedSettings(const Options& options) {
    SettingSources sources;
    for (const SettingName& name : settingNames()) {
        if (const auto value = options.value(std::string(name.name))) {
            sources.flags[std::string(name.name)] = *value;
        }
        const std::string variable(name.environmentVariable);
        if (const char* value = std::getenv(variable.c_str())) {
            sources.environment[variable] = value;
        }
    }
    return resolveSettings(sources, defaultSettings(PlatformDefaults{})).settings;
}

} // namespace

// Settings resolved from this command's options and the environment, then converted by
// satEnvironmentFrom.
SatEnvironment satEnvironment(const Options& options) {
    return satEnvironmentFrom(resolvedSettings(options));
}

// The working directory is --working-dir when given, otherwise the current directory. When
// current_path fails, its error_code overload does not throw and "." is used. The library folder
// comes from the resolved settings.
SatLibraryLocation libraryLocation(const Options& options) {
    std::error_code error;
    const auto current = std::filesystem::current_path(error);
    return SatLibraryLocation{options.value("working-dir").value_or(error ? "." : current.string()),
                              resolvedSettings(options).satLibraryDir};
}

// Sources are tried in a fixed order: the file, then the environment variable, then the company
// record. A null company skips the last one. Only trailing CR and LF are stripped, so a file
// holding "ABC\r\n" gives "ABC" while spaces inside stay. An empty file, or a variable set to an
// empty value, still counts as a found code.
std::expected<std::string, std::string> activationCode(const Options& options,
                                                       const Company* company) {
    if (const auto file = options.value("activation-code-file")) {
        auto text = readInput(*file);
        if (!text) {
            return std::unexpected(text.error());
        }
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) {
            text->pop_back();
        }
        return *text;
    }
    if (const char* code = std::getenv("KAVRIN_SAT_ACTIVATION_CODE")) {
        return std::string(code);
    }
    if (company != nullptr && company->satActivationCode) {
        return *company->satActivationCode;
    }
    return std::unexpected(std::string(
        "Sem código de ativação: use --activation-code-file, KAVRIN_SAT_ACTIVATION_CODE ou "
        "sat_activation_code no JSON da empresa"));
}

// Two spaces of indentation, followed by one newline.
void printReply(std::ostream& out, const SatReply& reply) {
    out << reply.dump(2) << "\n";
}

// Success is only an EEEEE field equal to successCode; anything else returns 1 after writing one
// line to err. A reply with no "mensagem" field is reported as no answer. Otherwise the readable
// message's code and its text are printed.
int deviceOutcome(const SatReply& reply, std::string_view successCode, std::ostream& err) {
    const auto code = replyField(reply, "EEEEE");
    if (code == successCode) {
        return 0;
    }
    const DeviceMessage message = readableDeviceMessage(reply);
    if (!replyField(reply, "mensagem")) {
        err << "O SAT não respondeu (resposta sem mensagem).\n";
    } else {
        err << "O SAT recusou (" << message.code << "): " << deviceMessageText(message) << "\n";
    }
    return 1;
}

// The "CFe" prefix is removed once, and only in that exact case. What remains must be exactly 44
// ASCII digits. So "CFe" plus 44 digits (47 characters) gives the digits, while "cfe…", 43 digits
// or an empty view give nullopt.
std::optional<std::string> accessKeyDigits(std::string_view key) {
    if (key.starts_with("CFe")) {
        key.remove_prefix(3);
    }
    if (key.size() != 44 || key.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(key);
}

namespace {

// setenv is called with overwrite 1, so an existing value is replaced; Windows uses _putenv_s for
// the same effect. Return values are not checked.
void setVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// An unset variable and an empty one both give an empty string, so callers treat them alike.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

// The base folder is LOCALAPPDATA on Windows. Elsewhere it is XDG_STATE_HOME, else
// HOME/.local/state. If none applies, the temporary folder is used. If temp_directory_path fails
// too, its error overload leaves the base empty, and the result is a relative path resolved
// against the working directory.
std::string defaultEmulatorStateFile() {
    std::filesystem::path base;
#ifdef _WIN32
    if (const std::string local = variable("LOCALAPPDATA"); !local.empty()) {
        base = std::filesystem::u8path(local);
    }
#else
    if (const std::string state = variable("XDG_STATE_HOME"); !state.empty()) {
        base = std::filesystem::u8path(state);
    } else if (const std::string home = variable("HOME"); !home.empty()) {
        base = std::filesystem::u8path(home) / ".local" / "state";
    }
#endif
    if (base.empty()) {
        std::error_code error;
        base = std::filesystem::temp_directory_path(error);
    }
    // u8string is copied byte by byte, so the returned string is UTF-8 on every platform rather
    // than in the native narrow encoding.
    const std::u8string path = (base / "kavrin-fiscal" / "emulador-estado.json").u8string();
    return std::string(path.begin(), path.end());
}

// Only the exact model "EMULADOR" uses a state file. A variable already set and non-empty wins and
// is returned without creating any folder. Otherwise --emulator-state or the default is used, its
// parent folder is created (errors ignored through error_code), and the variable is set for the
// rest of this process.
std::string useEmulatorState(const Options& options, std::string_view model) {
    if (model != "EMULADOR") {
        return {};
    }
    if (const std::string set = variable("KAVRIN_SATEMU_STATE_FILE"); !set.empty()) {
        return set;
    }
    const std::string file = options.value("emulator-state").value_or(defaultEmulatorStateFile());
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::u8path(file).parent_path(), error);
    setVariable("KAVRIN_SATEMU_STATE_FILE", file);
    return file;
}

// The exit codes listed here are 0, 1 (what deviceOutcome returns on refusal) and 2 for wrong
// usage.
const char* commonOptionsHelp() {
    return "Opções comuns:\n"
           "  --working-dir <pasta>      pasta de trabalho do PDV: a biblioteca do SAT é\n"
           "                             procurada em <pasta>/data/assets/dlls (padrão: a atual)\n"
           "  --sat-library-dir <pasta>  pasta da biblioteca do SAT, no lugar da anterior\n"
           "  --software-house-cnpj, --software-house-cnpj-test, --test-emitter-cnpj,\n"
           "  --test-emitter-ie, --test-sign-ac  configurações do SAT (ou as variáveis KAVRIN_*)\n"
           "  --activation-code-file <arquivo>  o código de ativação (ou "
           "KAVRIN_SAT_ACTIVATION_CODE,\n"
           "                             ou sat_activation_code no JSON da empresa); o código\n"
           "                             nunca vai na linha de comando\n"
           "  --emulator-state <arquivo> onde o emulador (modelo EMULADOR) guarda a última venda\n"
           "                             entre execuções, quando KAVRIN_SATEMU_STATE_FILE não "
           "está\n"
           "                             definida (padrão: ~/.local/state/kavrin-fiscal/\n"
           "                             emulador-estado.json)\n"
           "  --help                     a ajuda do comando\n"
           "Saída: 0 feito, 1 o trabalho falhou ou o SAT recusou, 2 uso errado.\n";
}

} // namespace kavrin::fiscal_tool
