/*
 * Tests how SAT replies become text for the operator. readableDeviceMessage takes the code and
 * message of a parsed reply. It gives a fixed text for a known code when the message is empty or
 * blank, and adds advice for codes that have it. deviceMessageText joins text and advice for
 * display, and the emulator's own refusal goes through the same path.
 */
#include "core/sat/device_messages.h"
#include "emulator_state.h"
#include "sale_emission.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

// Builds a raw reply split by bars: session 12345, the code, 0000 and the message, followed by
// empty fields.
SatReply reply(const char* code, const char* message) {
    return parseSatReply(std::string("12345|") + code + "|0000|" + message + "|||");
}

TEST(DeviceMessages, KnownCodesSayWhatToDo) {
    struct Case {
        SatReply reply;
        std::string text;
        std::string adviceStart; // empty: no advice
    };
    const Case cases[] = {
        {reply("06001", "Código de ativação inválido."), "Código de ativação inválido.",
         "Confira o código de ativação"},
        {reply("06001", ""), "Código de ativação inválido.", "Confira o código de ativação"},
        {reply("06098", "  "), "SAT em processamento.", "O SAT está ocupado"},
        {reply("07098", "SAT em processamento. Tente novamente."),
         "SAT em processamento. Tente novamente.", "O SAT está ocupado"},
        {reply("06010", "Rejeição: total dos pagamentos menor que o valor do CF-e"),
         "Rejeição: total dos pagamentos menor que o valor do CF-e",
         "O SAT recusou o conteúdo do cupom: confira se os pagamentos cobrem o total"},
        {reply("07002", ""), "Cupom inválido.", "O SAT só cancela o último cupom"},
        {reply("06000", "Emitido com sucesso + conteúdo notas."),
         "Emitido com sucesso + conteúdo notas.", ""},
        {reply("09999", "Algo novo"), "Algo novo", ""},
        {parseSatReply("12345"), "", ""},
    };
    for (const Case& c : cases) {
        const DeviceMessage message = readableDeviceMessage(c.reply);
        EXPECT_EQ(message.text, c.text) << c.reply.dump();
        // A success, the unknown code 09999 and a reply holding only a session carry no advice; an
        // unknown code keeps the device's message as it came.
        if (c.adviceStart.empty()) {
            EXPECT_FALSE(message.advice) << c.reply.dump();
        } else {
            ASSERT_TRUE(message.advice) << c.reply.dump();
            EXPECT_TRUE(message.advice->starts_with(c.adviceStart)) << *message.advice;
        }
    }
    // Each of these codes must have an entry of its own, with advice.
    for (const char* code :
         {"06002", "06003", "06004", "06005", "06006", "06007", "06008", "06009", "06099", "07001",
          "07003", "07004", "07005", "07006", "07007", "07099"}) {
        const auto info = deviceCodeInfo(code);
        ASSERT_TRUE(info) << code;
        EXPECT_TRUE(info->advice) << code;
    }
}

TEST(DeviceMessages, TheEmulatedDevicesRefusalReadsAsAnInstruction) {
    kavrin::satemu::EmulatorState state;
    const kavrin::satemu::DeviceCall call{12345, "errado", {}, 1};
    const SatReply refused = parseSatReply(kavrin::satemu::emitSale({}, state, call, "<CFe/>"));
    // The activation code "errado" makes the emulator refuse; text and advice are joined by a
    // blank line.
    const std::string text = deviceMessageText(readableDeviceMessage(refused));
    EXPECT_EQ(text, "Código de ativação inválido.\n\nConfira o código de ativação do SAT no "
                    "cadastro da unidade e tente de novo.");
}

} // namespace
} // namespace pdv::core
