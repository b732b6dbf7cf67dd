#include "app/views/sale/weight_dialog.h"

#include "app/components/amount_line_edit.h"
#include "app/views/sale/sale_dialog_parts.h"
#include "core/text/number_input.h"
#include "core/text/quantity_text.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

WeightDialog::WeightDialog(double initialWeight, std::function<void(double)> callback,
                           QWidget* parent)
    : Dialog(parent), callback_(std::move(callback)),
      field_(new AmountLineEdit(core::AmountTypingRule::weight())),
      message_(sales::fieldMessage(this)),
      close_(sales::textButton(QStringLiteral("FECHAR"), this)),
      confirm_(sales::mainButton(QStringLiteral("CONFIRMAR"), this)) {
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(sales::dialogTitle(QStringLiteral("Balança"), this));
    layout->addWidget(sales::dialogLine(QStringLiteral("Informe o peso da balança"), this));
    field_->setText(QString::fromStdString(core::weightText(initialWeight)));
    field_->setAccessibleName(QStringLiteral("Peso"));
    layout->addWidget(sales::affixedField(field_, {}, QStringLiteral("KG"), this));
    layout->addWidget(message_);
    layout->addSpacing(6);
    layout->addLayout(sales::actionsRow(close_, confirm_));
    connect(field_, &QLineEdit::returnPressed, this, &WeightDialog::confirm);
    connect(field_, &QLineEdit::textChanged, message_, &QLabel::hide);
    connect(confirm_, &QPushButton::clicked, this, &WeightDialog::confirm);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    setFocusProxy(field_);
}

void WeightDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    QTimer::singleShot(0, field_, [field = field_] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void WeightDialog::confirm() {
    if (isFinished())
        return;
    const auto weight = core::readAmountText(field_->text().toStdString());
    if (!weight || *weight <= 0) {
        message_->setText(QStringLiteral("Por favor, insira um valor"));
        message_->show();
        field_->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
    if (callback_)
        callback_(*weight);
}

} // namespace pdv::app
