#include "app/views/sale/barcode_dialog.h"

#include "app/views/sale/sale_dialog_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

BarcodeDialog::BarcodeDialog(std::function<void(const QString&)> callback, QWidget* parent)
    : Dialog(parent), callback_(std::move(callback)), field_(new QLineEdit(this)),
      message_(sales::fieldMessage(this)),
      close_(sales::textButton(QStringLiteral("FECHAR"), this)),
      confirm_(sales::mainButton(QStringLiteral("CONFIRMAR"), this)) {
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(sales::dialogTitle(QStringLiteral("Código de Barras"), this));
    layout->addWidget(
        sales::dialogLine(QStringLiteral("Informe o código de barras do produto"), this));
    sales::styleField(field_);
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    field_->setProperty("barcodeField", true);
    layout->addWidget(field_);
    layout->addWidget(message_);
    layout->addSpacing(6);
    layout->addLayout(sales::actionsRow(close_, confirm_));
    connect(field_, &QLineEdit::returnPressed, this, &BarcodeDialog::confirm);
    connect(field_, &QLineEdit::textChanged, message_, &QLabel::hide);
    connect(confirm_, &QPushButton::clicked, this, &BarcodeDialog::confirm);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    setFocusProxy(field_);
}

void BarcodeDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

void BarcodeDialog::confirm() {
    if (isFinished())
        return;
    if (field_->text().isEmpty()) {
        message_->setText(QStringLiteral("Por favor, insira um valor"));
        message_->show();
        field_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString code = field_->text();
    accept();
    if (callback_)
        callback_(code);
}

} // namespace pdv::app
