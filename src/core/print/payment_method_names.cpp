/*
 * Maps a fiscal payment-method code to its printed name by a linear search over a fixed table of
 * 17 codes. The match is on exact text, so "1" does not find "01". The names are string literals,
 * so the returned view stays valid after the call; an unknown code gives an empty view, printed as
 * a blank label.
 */
#include "core/print/payment_method_names.h"

#include <array>
#include <utility>

namespace pdv::core::print {

std::string_view paymentMethodName(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> names{{
        {"01", "Dinheiro"},
        {"02", "Cheque"},
        {"03", "Cartao de Credito"},
        {"04", "Cartao de Debito"},
        {"05", "Credito Loja"},
        {"10", "Vale Alimentacao"},
        {"11", "Vale Refeicao"},
        {"12", "Vale Presente"},
        {"13", "Vale Combustivel"},
        {"14", "Duplicata Mercantil"},
        {"15", "Boleto Bancario"},
        {"16", "Depósito Bancário"},
        {"17", "PIX"},
        {"18", "Transferência bancária, Carteira Digital"},
        {"19", "Cashback, Cartão Fidelidade"},
        {"90", "Sem Pagamento"},
        {"99", "Outros"},
    }};
    for (const auto& [known, name] : names) {
        if (known == code) {
            return name;
        }
    }
    return {};
}

} // namespace pdv::core::print
