/*
 * Changes the opening amount of the register given by id, with the field prefilled from the
 * current amount.
 */
#include "app/views/register/opening_amount_dialog.h"

#include "app/components/amount_line_edit.h"
#include "app/components/money_field.h"
#include "app/controllers/register_controller.h"
#include "core/text/number_text.h"

namespace pdv::app {

OpeningAmountDialog::OpeningAmountDialog(AppContext& context, double startAmount,
                                         std::int64_t cashierId, QWidget* parent)
    : AmountDialog({.title = QStringLiteral("Alterar Valor de Abertura"),
                    .prefix = QStringLiteral("R$"),
                    .cancelText = QStringLiteral("FECHAR"),
                    .confirmText = QStringLiteral("CONFIRMAR"),
                    .emptyText = requiredText,
                    .minimumWidth = 400},
                   parent),
      cashierId_(cashierId), controller_(RegisterController::shared(context)) {
    // Every '.' in the plain text of startAmount becomes ',', the decimal separator the field
    // shows.
    amountField()->setText(QString::fromStdString(core::plainText(startAmount)).replace('.', ','));
    // Asks input methods such as on-screen keyboards for a numeric layout.
    amountField()->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

void OpeningAmountDialog::send(double amount, Done done) {
    // Sends the register id fixed at construction with the new amount; done is handed to the
    // controller unchanged.
    controller_->changeOpeningAmount(cashierId_, amount, std::move(done));
}

} // namespace pdv::app
