/*
 * Fills the emulator's settings, one variable per field, starting from the struct's defaults. Each
 * name is looked up through the given reader, so any name-to-value function can stand in for the
 * real environment.
 */
#include "emulator_settings.h"

namespace kavrin::satemu {

EmulatorSettings readSettings(const EnvironmentReader& read) {
    EmulatorSettings settings;
    const auto take = [&](const char* name, std::string& into) {
        const char* value = read(name);
        // A null or empty value leaves the default in place, so a variable can never blank a
        // setting.
        if (value != nullptr && *value != '\0') {
            into = value;
        }
    };
    take("KAVRIN_SATEMU_ACTIVATION_CODE", settings.activationCode);
    take("KAVRIN_SATEMU_SOFTWARE_HOUSE_CNPJ", settings.softwareHouseCnpj);
    take("KAVRIN_SATEMU_SIGN_AC", settings.signAc);
    take("KAVRIN_SATEMU_EMITTER_CNPJ", settings.emitterCnpj);
    take("KAVRIN_SATEMU_EMITTER_IE", settings.emitterIe);
    take("KAVRIN_SATEMU_EMITTER_NAME", settings.emitterName);
    take("KAVRIN_SATEMU_EMITTER_TRADE_NAME", settings.emitterTradeName);
    take("KAVRIN_SATEMU_EMITTER_STREET", settings.emitterStreet);
    take("KAVRIN_SATEMU_EMITTER_NUMBER", settings.emitterNumber);
    take("KAVRIN_SATEMU_EMITTER_DISTRICT", settings.emitterDistrict);
    take("KAVRIN_SATEMU_EMITTER_CITY", settings.emitterCity);
    take("KAVRIN_SATEMU_EMITTER_CEP", settings.emitterCep);
    take("KAVRIN_SATEMU_STATE_CODE", settings.stateCode);
    take("KAVRIN_SATEMU_SERIAL_NUMBER", settings.serialNumber);
    take("KAVRIN_SATEMU_STATE_FILE", settings.stateFile);
    return settings;
}

} // namespace kavrin::satemu
