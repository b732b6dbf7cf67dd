/*
 * Maps SAT reply codes for sale emission (060xx) and last-sale cancellation (070xx) to a meaning
 * and an operator advice, and builds a readable message from a reply's "EEEEE" and "mensagem"
 * fields. The table is searched linearly by exact code text. Advice shared by several codes is
 * held in named constants, so both families give the same words for the same condition.
 */
#include "core/sat/device_messages.h"

#include <array>
#include <utility>

namespace pdv::core {

namespace {

constexpr std::string_view checkActivationCode =
    "Confira o código de ativação do SAT no cadastro da unidade e tente de novo.";
constexpr std::string_view unblockByTaxpayer =
    "O SAT foi bloqueado pelo contribuinte: desbloqueie-o no programa do fabricante do SAT.";
constexpr std::string_view blockedByAuthority =
    "O SAT foi bloqueado pela SEFAZ: procure o suporte ou o contador da empresa.";
constexpr std::string_view reconnect =
    "Ligue o SAT à internet e aguarde ele se comunicar com a SEFAZ; depois tente de novo.";
constexpr std::string_view unblockWithCode =
    "O SAT se bloqueou por código de ativação errado: desbloqueie-o no programa do fabricante "
    "do SAT e confira o código no cadastro da unidade.";
constexpr std::string_view busy =
    "O SAT está ocupado com outra operação: aguarde alguns segundos e tente de novo.";
constexpr std::string_view restart =
    "Desligue e ligue o SAT e tente de novo; se o erro continuar, chame o suporte.";

struct Entry {
    std::string_view code;
    DeviceCodeInfo info;
};

// The success codes carry no advice, and so no advice is shown. Codes are matched as exact text,
// so "6001" or " 06001" finds nothing.
constexpr std::array entries = {
    Entry{"06000", {"Emitido com sucesso.", std::nullopt}},
    Entry{"06001", {"Código de ativação inválido.", checkActivationCode}},
    Entry{"06002",
          {"SAT ainda não ativado.",
           "Ative o SAT no programa do fabricante antes de emitir cupons."}},
    Entry{"06003",
          {"SAT não vinculado ao aplicativo comercial.",
           "Vincule o SAT a este programa (assinatura do aplicativo comercial) no programa do "
           "fabricante."}},
    Entry{"06004",
          {"Vinculação do aplicativo comercial não confere.",
           "A assinatura do aplicativo ou o CNPJ da software house desta instalação não são os "
           "vinculados ao SAT: confira as configurações do SAT."}},
    Entry{"06005",
          {"Tamanho do CF-e-SAT superior a 1.500KB.",
           "O cupom ficou grande demais: divida a venda em vendas menores."}},
    Entry{"06006", {"SAT bloqueado pelo contribuinte.", unblockByTaxpayer}},
    Entry{"06007", {"SAT bloqueado pela SEFAZ.", blockedByAuthority}},
    Entry{"06008", {"SAT bloqueado por falta de comunicação.", reconnect}},
    Entry{"06009", {"SAT bloqueado, código de ativação incorreto.", unblockWithCode}},
    Entry{"06010",
          {"Erro de validação do conteúdo.",
           "O SAT recusou o conteúdo do cupom: confira se os pagamentos cobrem o total da venda "
           "e os dados fiscais dos produtos (NCM, CFOP) e do emitente."}},
    Entry{"06098", {"SAT em processamento.", busy}},
    Entry{"06099", {"Erro desconhecido na emissão.", restart}},
    Entry{"07000", {"Cupom cancelado com sucesso.", std::nullopt}},
    Entry{"07001", {"Código de ativação inválido.", checkActivationCode}},
    Entry{"07002",
          {"Cupom inválido.",
           "O SAT só cancela o último cupom que emitiu, uma única vez: confira se outra venda "
           "foi emitida depois desta ou se ela já foi cancelada."}},
    Entry{"07003", {"SAT bloqueado pelo contribuinte.", unblockByTaxpayer}},
    Entry{"07004", {"SAT bloqueado pela SEFAZ.", blockedByAuthority}},
    Entry{"07005", {"SAT bloqueado por falta de comunicação.", reconnect}},
    Entry{"07006", {"SAT bloqueado, código de ativação incorreto.", unblockWithCode}},
    Entry{"07007",
          {"Erro de validação do conteúdo.",
           "O SAT recusou o cancelamento: o prazo de 30 minutos depois da emissão pode ter "
           "passado, ou o cupom não confere com o último emitido."}},
    Entry{"07098", {"SAT em processamento.", busy}},
    Entry{"07099", {"Erro desconhecido no cancelamento.", restart}},
};

bool isBlank(std::string_view text) {
    // Empty text counts as blank.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

std::optional<DeviceCodeInfo> deviceCodeInfo(std::string_view code) {
    for (const Entry& entry : entries) {
        if (entry.code == code) {
            return entry.info;
        }
    }
    return std::nullopt;
}

DeviceMessage readableDeviceMessage(const SatReply& reply) {
    DeviceMessage message;
    // A missing code becomes "", which matches no entry.
    message.code = replyField(reply, "EEEEE").value_or("");
    const std::optional<std::string> said = replyField(reply, "mensagem");
    // Without "mensagem", only the code is returned, even for a known code.
    if (!said) {
        return message;
    }
    message.text = *said;
    // The device's own non-blank text is kept, and the advice is added whenever the code has one.
    // For "06001" with a blank message, the text becomes "Código de ativação inválido." and the
    // advice is the activation-code check. An unlisted "06050" keeps its text and gets no advice.
    if (const auto info = deviceCodeInfo(message.code)) {
        if (isBlank(message.text)) {
            message.text = std::string(info->meaning);
        }
        if (info->advice) {
            message.advice = std::string(*info->advice);
        }
    }
    return message;
}

std::string deviceMessageText(const DeviceMessage& message) {
    // For example: "Cupom inválido." followed by a blank line and the advice, or just the text
    // when there is no advice.
    return message.advice ? message.text + "\n\n" + *message.advice : message.text;
}

} // namespace pdv::core
