#pragma once

#include "core/models/cashier.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pdv::core {

// The warning the payment gate shows instead of the payment dialog: a dialog with a red close
// icon, the title, the message centred below it and an "OK" button.
struct PaymentGateWarning {
    std::string title;
    std::string message;

    bool operator==(const PaymentGateWarning&) const = default;
};

// The gate opens the payment dialog for this cash register.
struct PaymentGateOpen {
    std::int64_t cashierId = 0;

    bool operator==(const PaymentGateOpen&) const = default;
};

using PaymentGateOutcome = std::variant<PaymentGateOpen, PaymentGateWarning>;

inline constexpr const char* emptyFieldsTitle = "Campos Vazios";
inline constexpr const char* cashierTitle = "Caixa";
// The cash check failed or has not answered: no register id is known.
inline constexpr const char* cashierUnknownMessage =
    "Não foi possível verificar o caixa. Verifique a conexão e tente novamente.";
// The check answered that no register is open (id -1).
inline constexpr const char* cashierClosedMessage =
    "Nenhum caixa aberto. Abra o caixa antes de receber o pagamento.";

// "Realizar Pagamento". With a professional, an operator and at least one row the payment dialog
// opens with the id of the first record of the cash check. Otherwise "Campos Vazios" with
// "Por favor, preencha o campo " followed by "'Profissional' " when the professional is missing,
// "'Operador' " when the operator is missing and "Produto/Serviço" when the cart is empty.
// A payment dialog never opens without a register: when the check failed or has not answered
// (no record, or a record without an id) the warning says so (cashierUnknownMessage), and when it
// answered that none is open (-1) it says to open one (cashierClosedMessage), both titled "Caixa".
PaymentGateOutcome paymentGate(std::optional<std::int64_t> professionalId,
                               std::optional<std::int64_t> operatorId, bool cartIsEmpty,
                               const std::vector<CheckCashier>& cashierCheck);

} // namespace pdv::core
