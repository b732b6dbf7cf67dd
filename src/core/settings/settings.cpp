/*
 * Builds the installation settings from three maps of given values and a record of defaults.
 * settingNames ties each setting's flag/INI key and environment variable to a Settings member
 * pointer, so resolveSettings can fill every member in one loop. defaultSettings supplies the
 * fallback record, placing the receipts folder and session file under the platform's
 * application-data folder. After the values are taken, the spooler kind and request timeout are
 * checked, and each unusable one is replaced by its default with one log line.
 * requestTimeoutSeconds turns the stored text into seconds for callers.
 */
#include "core/settings/settings.h"

#include <algorithm>
#include <optional>

namespace pdv::core {

const std::vector<SettingName>& settingNames() {
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid; resolveSettings walks it in this order.
    static const std::vector<SettingName> names = {
        {"backend-url", "KAVRIN_BACKEND_URL", &Settings::backendUrl},
        {"update-feed-url", "KAVRIN_UPDATE_FEED_URL", &Settings::updateFeedUrl},
        {"postal-code-url", "KAVRIN_POSTAL_CODE_URL", &Settings::postalCodeUrl},
        {"product-picture-url", "KAVRIN_PRODUCT_PICTURE_URL", &Settings::productPictureUrl},
        {"software-house-cnpj", "KAVRIN_SOFTWARE_HOUSE_CNPJ", &Settings::softwareHouseCnpj},
        {"software-house-cnpj-test", "KAVRIN_SOFTWARE_HOUSE_CNPJ_TEST",
         &Settings::softwareHouseCnpjTest},
        {"test-emitter-cnpj", "KAVRIN_TEST_EMITTER_CNPJ", &Settings::testEmitterCnpj},
        {"test-emitter-ie", "KAVRIN_TEST_EMITTER_IE", &Settings::testEmitterIe},
        {"test-sign-ac", "KAVRIN_TEST_SIGN_AC", &Settings::testSignAc},
        {"sat-library-dir", "KAVRIN_SAT_LIBRARY_DIR", &Settings::satLibraryDir},
        {"spooler", "KAVRIN_SPOOLER", &Settings::spooler},
        {"spooler-dir", "KAVRIN_SPOOLER_DIR", &Settings::spoolerDir},
        {"session-file", "KAVRIN_SESSION_FILE", &Settings::sessionFile},
        {"request-timeout", "KAVRIN_REQUEST_TIMEOUT", &Settings::requestTimeout},
    };
    return names;
}

Settings defaultSettings(const PlatformDefaults& platform) {
    // Designated initializers must follow the member order of Settings. With appDataDir "C:/Data"
    // the receipts folder is "C:/Data/receipts" and the session file "C:/Data/session.json"; an
    // empty satLibraryDir selects the standard folder.
    return Settings{
        .backendUrl = "http://127.0.0.1:8765",
        .updateFeedUrl = "http://127.0.0.1:8765/kavrin/PDV/appcast.xml",
        .postalCodeUrl = "http://127.0.0.1:8765",
        .productPictureUrl = "http://127.0.0.1:8765/images/image_default.jpg",
        .softwareHouseCnpj = "11222333000181",
        .softwareHouseCnpjTest = "16716114000172",
        .testEmitterCnpj = "08427847000169",
        .testEmitterIe = "111111111111",
        .testSignAc = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT",
        .satLibraryDir = "",
        .spooler = platform.spooler,
        .spoolerDir = platform.appDataDir + "/receipts",
        .sessionFile = platform.appDataDir + "/session.json",
        .requestTimeout = "30",
    };
}

namespace {

const std::string* find(const SettingMap& map, std::string_view key) {
    // The map's std::less<> comparator lets a string_view key be looked up without building a
    // std::string.
    const auto it = map.find(key);
    // A pointer rather than a copy lets the caller tell a missing key (null) from a key given with
    // an empty value.
    return it == map.end() ? nullptr : &it->second;
}

constexpr int kDefaultRequestTimeout = 30;
constexpr int kLongestRequestTimeout = 3600;

std::optional<int> timeoutSeconds(std::string_view text) {
    // Only one to four digits pass, so signs, blanks and decimals fail here and std::stoi cannot
    // overflow (at most 9999). "0030" passes as 30, and "12345" fails on length.
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int seconds = std::stoi(std::string(text));
    // Zero and 3601 to 9999 fall outside the allowed range.
    if (seconds < 1 || seconds > kLongestRequestTimeout)
        return std::nullopt;
    return seconds;
}

bool knownSpooler(std::string_view kind) {
    return std::find(std::begin(spoolerKinds), std::end(spoolerKinds), kind) !=
           std::end(spoolerKinds);
}

} // namespace

SettingsResolution resolveSettings(const SettingSources& sources, const Settings& defaults) {
    SettingsResolution out{defaults, {}};
    for (const SettingName& setting : settingNames()) {
        // The flag comes first, then the environment, then the INI file; the first non-null
        // pointer wins, even when its value is empty.
        const std::string* value = find(sources.flags, setting.name);
        if (!value) {
            value = find(sources.environment, setting.environmentVariable);
        }
        if (!value) {
            value = find(sources.ini, setting.name);
        }
        if (value) {
            // Writes through the member pointer; a setting that no source names keeps its default.
            out.settings.*setting.member = *value;
        }
    }
    // Checked after all sources are merged, so a bad value from any source is caught; the fallback
    // is defaults.spooler as passed in.
    if (!knownSpooler(out.settings.spooler)) {
        out.problems.push_back("spooler: unknown kind \"" + out.settings.spooler +
                               "\" (windows, cups or directory); using \"" + defaults.spooler +
                               "\"");
        out.settings.spooler = defaults.spooler;
    }
    // For example, "abc" or "0" is reported and replaced by defaults.requestTimeout.
    if (!timeoutSeconds(out.settings.requestTimeout)) {
        out.problems.push_back("request-timeout: \"" + out.settings.requestTimeout +
                               "\" is not a whole number of seconds from 1 to 3600; using \"" +
                               defaults.requestTimeout + "\"");
        out.settings.requestTimeout = defaults.requestTimeout;
    }
    return out;
}

int requestTimeoutSeconds(const Settings& settings) {
    // Reparses the text with the same check resolveSettings uses; text that fails it gives 30.
    return timeoutSeconds(settings.requestTimeout).value_or(kDefaultRequestTimeout);
}

} // namespace pdv::core
