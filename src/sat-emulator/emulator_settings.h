#pragma once

#include <functional>
#include <string>

namespace kavrin::satemu {

// What the emulated device knows about itself and its taxpayer. Read from the KAVRIN_SATEMU_*
// environment variables; every value has a default that matches the test environment.
struct EmulatorSettings {
    std::string activationCode = "12345678";
    std::string softwareHouseCnpj = "16716114000172";
    std::string signAc = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";
    std::string emitterCnpj = "08427847000169";
    std::string emitterIe = "111111111111";
    std::string emitterName = "EMPRESA DE TREINAMENTO LTDA";
    std::string emitterTradeName = "EMPRESA DE TREINAMENTO";
    std::string emitterStreet = "RUA DO TREINAMENTO";
    std::string emitterNumber = "100";
    std::string emitterDistrict = "CENTRO";
    std::string emitterCity = "SAO PAULO";
    std::string emitterCep = "01001000";
    std::string stateCode = "35";           // cUF of the access key
    std::string serialNumber = "900000001"; // nserieSAT, 9 digits
    std::string stateFile;                  // empty: the state lives in memory
};

using EnvironmentReader = std::function<const char*(const char* name)>;

// Reads the settings: KAVRIN_SATEMU_ACTIVATION_CODE, _SOFTWARE_HOUSE_CNPJ, _SIGN_AC, _EMITTER_CNPJ,
// _EMITTER_IE, _EMITTER_NAME, _EMITTER_TRADE_NAME, _EMITTER_STREET, _EMITTER_NUMBER,
// _EMITTER_DISTRICT, _EMITTER_CITY, _EMITTER_CEP, _STATE_CODE, _SERIAL_NUMBER, _STATE_FILE. An
// unset or empty variable keeps the default.
EmulatorSettings readSettings(const EnvironmentReader& read);

} // namespace kavrin::satemu
