/*
 * Records a cash entry in one category through the register controller, using AmountDialog with
 * "Realizar" and the category's name as its title.
 */
#include "app/views/register/cash_movement_dialog.h"

#include "app/application/app_context.h"
#include "app/controllers/register_controller.h"

namespace pdv::app {

CashMovementDialog::CashMovementDialog(AppContext& context, std::int64_t categoryId,
                                       const QString& name, QWidget* parent)
    : AmountDialog({.title = QStringLiteral("Realizar ") + name,
                    .label = QStringLiteral("Valor em dinheiro"),
                    .confirmText = QStringLiteral("Realizar")},
                   parent),
      categoryId_(categoryId), controller_(RegisterController::shared(context)) {}

void CashMovementDialog::send(double amount, Done done) {
    // Passes the amount and the completion to recordEntry, with the category given to the
    // constructor.
    controller_->recordEntry(categoryId_, std::string(), amount, std::move(done));
}

void CashMovementDialog::whenAccepted() {
    // recorded is emitted before accept closes the dialog.
    emit recorded();
    accept();
}

} // namespace pdv::app
