#include "app/views/sale/remove_item_dialog.h"

#include "app/components/dialog_parts.h"
#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

RemoveItemDialog::RemoveItemDialog(const QString& itemName, QWidget* parent)
    : Dialog(parent), itemName_(itemName), question_(new QLabel(this)),
      cancel_(kit::textButton(QStringLiteral("CANCELAR"), this)),
      ok_(kit::mainButton(QStringLiteral("OK"), this)) {
    setMinimumWidth(380);
    setMaximumWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::Help, theme::accent, 52, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addWidget(kit::title(QStringLiteral("Remover Item"), this));
    question_->setTextFormat(Qt::RichText);
    question_->setText(QStringLiteral("Deseja remover <b>%1</b> da lista de compras?")
                           .arg(itemName.toHtmlEscaped()));
    question_->setWordWrap(true);
    question_->setAlignment(Qt::AlignCenter);
    layout->addWidget(question_);
    layout->addLayout(kit::actionsRow(cancel_, ok_));
    connect(ok_, &QPushButton::clicked, this, &Dialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    setFocusProxy(ok_);
}

QString RemoveItemDialog::question() const {
    return QStringLiteral("Deseja remover %1 da lista de compras?").arg(itemName_);
}

} // namespace pdv::app
