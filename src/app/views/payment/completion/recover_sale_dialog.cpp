#include "app/views/payment/completion/recover_sale_dialog.h"

#include "app/components/dialog_parts.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "core/text/money_text.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

QString cartSummary(const core::CartInProgress& cart) {
    QStringList names;
    double total = 0;
    for (const auto& row : cart.rows) {
        names << QString::fromStdString(row.name);
        total += row.subtotal;
    }
    QString people = QString::fromStdString(cart.professionalName);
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
    : Dialog(parent), summary_(cartSummary(cart)),
      discard_(kit::textButton(QStringLiteral("Descartar"), this)),
      recover_(kit::mainButton(QStringLiteral("Recuperar"), this)) {
    setDismissible(false);
    setMinimumWidth(420);
    setMaximumWidth(560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::Help, theme::accent, 52, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addWidget(kit::title(QStringLiteral("Recuperar a venda em andamento?"), this));
    auto* text = new QLabel(summary_, this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addLayout(kit::actionsRow(discard_, recover_));
    connect(recover_, &QPushButton::clicked, this, &Dialog::accept);
    connect(discard_, &QPushButton::clicked, this, [this] { done(Discarded); });
    setFocusProxy(recover_);
}

QString RecoverSaleDialog::summary() const {
    return summary_;
}

} // namespace pdv::app
