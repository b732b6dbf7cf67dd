#include "tool_support.h"

#include "core/models/conversion_error.h"
#include "core/settings/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace kavrin::fiscal_tool {

using namespace pdv::core;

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

SatEnvironment satEnvironment(const Options& options) {
    return satEnvironmentFrom(resolvedSettings(options));
}

SatLibraryLocation libraryLocation(const Options& options) {
    std::error_code error;
    const auto current = std::filesystem::current_path(error);
    return SatLibraryLocation{options.value("working-dir").value_or(error ? "." : current.string()),
                              resolvedSettings(options).satLibraryDir};
}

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

void printReply(std::ostream& out, const SatReply& reply) {
    out << reply.dump(2) << "\n";
}

} // namespace kavrin::fiscal_tool
