/*
 * Runs the discount dialog. The typed amount is checked against maxDiscount_ on every edit, which
 * switches Aplicar and the limit message on or off. applyDiscount reads the amount and the reason,
 * closes the dialog and then runs the three callbacks. Enter in either field goes through the same
 * applyDiscount, so it obeys the same check. The reason field is created only when showReason is
 * set; otherwise reason_ stays null and the reason given at construction is passed back.
 */
#include "app/views/sale/discount_dialog.h"

#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/style/theme.h"
#include "core/sale/discount_limit.h"
#include "core/text/money_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

DiscountDialog::DiscountDialog(std::function<void(double)> onDiscount,
                               std::function<void(int)> onApply,
                               std::function<void(const QString&)> onReason, double currentDiscount,
                               double maxDiscount, const QString& discountReason, bool showReason,
                               QWidget* parent)
    : Dialog(parent), onDiscount_(std::move(onDiscount)), onApply_(std::move(onApply)),
      onReason_(std::move(onReason)), maxDiscount_(maxDiscount), currentReason_(discountReason),
      amount_(new AmountLineEdit(core::AmountTypingRule::money())), maximum_(new QLabel(this)),
      limitMessage_(new QLabel(this)), close_(kit::textButton(QStringLiteral("Fechar"), this)),
      apply_(kit::mainButton(QStringLiteral("Aplicar"), this)) {
    setMinimumWidth(400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(kit::title(QStringLiteral("Desconto"), this));

    amount_->setText(QString::fromStdString(core::discountFieldText(currentDiscount)));
    amount_->setAccessibleName(QStringLiteral("Valor do desconto"));
    // Event filters on both fields catch Return and Enter before the line edits handle them.
    amount_->installEventFilter(this);
    layout->addWidget(kit::affixedField(amount_, QStringLiteral("R$ "), {}, this));
    maximum_->setText(QStringLiteral("Valor Máximo para Desconto: ") +
                      QString::fromStdString(core::moneyText(maxDiscount)));
    maximum_->setProperty("role", "muted");
    layout->addWidget(maximum_);
    limitMessage_->setStyleSheet(theme::sheet("color: {danger};"));
    limitMessage_->setWordWrap(true);
    limitMessage_->hide();
    layout->addWidget(limitMessage_);
    if (showReason) {
        reason_ = new QLineEdit(discountReason, this);
        reason_->setPlaceholderText(QStringLiteral("Motivo do desconto"));
        kit::styleField(reason_);
        reason_->installEventFilter(this);
        layout->addWidget(reason_);
    }
    layout->addSpacing(4);
    layout->addLayout(kit::actionsRow(close_, apply_));

    connect(amount_, &QLineEdit::textChanged, this, &DiscountDialog::updateDiscountValidity);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(apply_, &QPushButton::clicked, this, &DiscountDialog::applyDiscount);
    setFocusProxy(amount_);
    // Runs once at construction so the initial amount sets valid_, the button and the message
    // before the dialog appears.
    updateDiscountValidity();
}

void DiscountDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // Right after the dialog appears the whole amount is selected: the first digit replaces it.
    QTimer::singleShot(0, amount_, [field = amount_] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

bool DiscountDialog::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter in either field are consumed even when the amount is invalid; applyDiscount
    // then does nothing.
    if (event->type() == QEvent::KeyPress && (watched == amount_ || watched == reason_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            applyDiscount();
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

void DiscountDialog::updateDiscountValidity() {
    const std::string typed = amount_->text().toStdString();
    // The check and the message both work from the same raw text, so they always agree about what
    // was typed.
    valid_ = core::isDiscountWithinLimit(typed, maxDiscount_);
    apply_->setEnabled(valid_);
    limitMessage_->setText(QString::fromStdString(core::discountLimitMessage(typed, maxDiscount_)));
    limitMessage_->setVisible(!valid_);
}

QString DiscountDialog::limitMessage() const {
    return limitMessage_->isHidden() ? QString() : limitMessage_->text();
}

void DiscountDialog::applyDiscount() {
    // Does nothing when isFinished() is true or while the amount is over the limit.
    if (isFinished() || !valid_)
        return;
    // The amount and the reason are read before accept(), because the callbacks run only after the
    // dialog has ended.
    const double amount = core::readDiscountAmount(amount_->text().toStdString());
    const QString reason = reason_ ? reason_->text() : currentReason_;
    // The dialog ends first, so a callback that opens another dialog finds this one gone.
    accept();
    if (onDiscount_)
        onDiscount_(amount);
    // onApply always receives 0.
    if (onApply_)
        onApply_(0);
    if (onReason_)
        onReason_(reason);
}

} // namespace pdv::app
