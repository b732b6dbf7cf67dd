#pragma once

#include "core/sat/sat_reply.h"

#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// What a device reply tells the operator, made readable: the device's own "mensagem", or what the
// SAT standard's code means when the device said nothing, and what to do about it.
struct DeviceMessage {
    std::string code;                  // EEEEE, as the device gave it (may be empty)
    std::string text;                  // "mensagem", or the code's meaning when it is empty
    std::optional<std::string> advice; // what the operator should do; none for a success
                                       // or an unknown code

    bool operator==(const DeviceMessage&) const = default;
};

// The meaning and the advice of a reply code of EnviarDadosVenda (060xx) or CancelarUltimaVenda
// (070xx); nullopt for a code the standard does not list for those functions.
struct DeviceCodeInfo {
    std::string_view meaning;
    std::optional<std::string_view> advice; // none for the success codes 06000 and 07000
};
std::optional<DeviceCodeInfo> deviceCodeInfo(std::string_view code);

// The readable message of a reply. A known refusal code always brings its advice, since the
// standard's messages ("Código de ativação inválido.") say what happened, not what to do; a
// message that is empty or only blanks gives way to the code's meaning. A reply without "mensagem"
// (the device did not answer) gives an empty text and no advice: the caller shows its own
// message for that case.
DeviceMessage readableDeviceMessage(const SatReply& reply);

// The message as one text for a dialog: the text, then a blank line and the advice when there is
// one.
std::string deviceMessageText(const DeviceMessage& message);

} // namespace pdv::core
