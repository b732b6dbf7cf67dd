/*
 * Decides whether the payment dialog may open. It first checks that a professional, an operator
 * and a cart item are present, then reads the cashier check. It returns either a warning with a
 * title and message, or the open cashier's id.
 */
#include "core/payment/payment_gate.h"

namespace pdv::core {

PaymentGateOutcome paymentGate(std::optional<std::int64_t> professionalId,
                               std::optional<std::int64_t> operatorId, bool cartIsEmpty,
                               const std::vector<CheckCashier>& cashierCheck) {
    if (!professionalId || !operatorId || cartIsEmpty) {
        // The message names every missing field in a fixed order. With both ids missing it reads
        // "Por favor, preencha o campo 'Profissional' 'Operador' ".
        std::string message = "Por favor, preencha o campo ";
        if (!professionalId) {
            message += "'Profissional' ";
        }
        if (!operatorId) {
            message += "'Operador' ";
        }
        if (cartIsEmpty) {
            message += "Produto/Serviço";
        }
        return PaymentGateWarning{emptyFieldsTitle, std::move(message)};
    }
    // Only the first cashier check entry is consulted. An empty list or an entry with no id gives
    // the unknown-cashier warning.
    if (cashierCheck.empty() || !cashierCheck.front().id) {
        return PaymentGateWarning{cashierTitle, cashierUnknownMessage};
    }
    const std::int64_t id = *cashierCheck.front().id;
    // The noneOpen sentinel id means no cashier is open.
    if (id == CheckCashier::noneOpen) {
        return PaymentGateWarning{cashierTitle, cashierClosedMessage};
    }
    return PaymentGateOpen{id};
}

} // namespace pdv::core
