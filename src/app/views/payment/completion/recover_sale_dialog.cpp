/*
 * Builds the dialog that offers back a cart the journal kept. cartSummary composes its single line
 * from the rows and the people. Recuperar accepts, Descartar ends the dialog with Discarded, and a
 * click beside it does not close it.
 */
#include "app/views/payment/completion/recover_sale_dialog.h"

#include "core/text/money_text.h"

#include <QPushButton>
#include <QStringList>

namespace pdv::app {

namespace {

QString cartSummary(const core::CartInProgress& cart) {
    QStringList names;
    // The total is recomputed as the sum of the row subtotals; rows of 30 and 15.5 give 45.5 for
    // moneyText.
    double total = 0;
    for (const auto& row : cart.rows) {
        names << QString::fromStdString(row.name);
        total += row.subtotal;
    }
    QString people = QString::fromStdString(cart.professionalName);
    // The customer is added only when customerId is set, giving "<professional>, cliente
    // <customer>".
    if (cart.customerId)
        people += QStringLiteral(", cliente %1").arg(QString::fromStdString(cart.customerName));
    return QStringLiteral("A última venda não foi finalizada: %1 (%2), %3. Total %4.")
        .arg(cart.rows.size() == 1 ? QStringLiteral("1 item")
                                   : QStringLiteral("%1 itens").arg(cart.rows.size()),
             names.join(QStringLiteral(", ")), people,
             QString::fromStdString(core::moneyText(total)));
}

} // namespace

RecoverSaleDialog::RecoverSaleDialog(const core::CartInProgress& cart, QWidget* parent)
    : NoticeDialog(QStringLiteral("Recuperar a venda em andamento?"), parent),
      summary_(cartSummary(cart)),
      discard_(addButton(QStringLiteral("Descartar"), kit::Tone::Text)),
      recover_(addButton(QStringLiteral("Recuperar"), kit::Tone::Primary)) {
    setDismissible(false);
    setMinimumWidth(420);
    setMaximumWidth(560);
    addLine(summary_);
    connect(recover_, &QPushButton::clicked, this, &Dialog::accept);
    connect(discard_, &QPushButton::clicked, this, [this] { done(Discarded); });
    setFocusProxy(recover_);
}

QString RecoverSaleDialog::summary() const {
    return summary_;
}

} // namespace pdv::app
