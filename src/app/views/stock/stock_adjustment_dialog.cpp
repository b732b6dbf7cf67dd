/*
 * Builds and runs the stock adjustment form: a quantity field with the Entrada/Saída toggle, a
 * reason field, and CANCELAR/SALVAR. `setEntry` records the direction in `isEntry_` and recolours
 * both buttons. `save` validates through the core stock rules and sends through the dialog's own
 * `StockController`, whose `changed` signal drives `applyBusy`. The busy state blocks Escape,
 * CANCELAR and a second save, and the dialog closes only from the controller's success callback.
 */
#include "app/views/stock/stock_adjustment_dialog.h"

#include "app/components/dialog_parts.h"
#include "app/components/form_dialog.h"
#include "app/components/initial_focus.h"
#include "app/components/labelled_field.h"
#include "app/controllers/stock_controller.h"
#include "app/style/theme.h"
#include "core/stock/stock_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace pdv::app::stock {

namespace {

// Style for one direction button, filled with `colour` and labelled in the theme's on-fill colour;
// the chosen direction gets success or danger, the other grey.
QString directionStyle(const QString& colour) {
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                          "border-radius: 6px; min-height: 40px; padding: 0 18px; "
                          "font-weight: bold; }")
        .arg(colour, theme::onFill.name());
}

} // namespace

StockAdjustmentDialog::StockAdjustmentDialog(AppContext& context, std::int64_t id,
                                             const QString& name, std::function<void()> onSaved,
                                             QWidget* parent)
    : Dialog(parent), id_(id), onSaved_(std::move(onSaved)),
      controller_(new StockController(context, this)),
      quantity_(new LabelledField(QString(), this)),
      reason_(new LabelledField(QStringLiteral("Motivo / Razão"), this)),
      entry_(new QPushButton(QStringLiteral("Entrada"), this)),
      exit_(new QPushButton(QStringLiteral("Saída"), this)),
      cancel_(new QPushButton(QStringLiteral("CANCELAR"), this)),
      save_(new QPushButton(QStringLiteral("SALVAR"), this)), scroll_(new QScrollArea(this)),
      subject_(kit::subject(name, this)) {
    auto* column = buildFormDialog(this, QStringLiteral("Novo Ajuste"), scroll_, cancel_, save_,
                                   QStringLiteral("Salvar (Enter)"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, subject_); // under the title
    QWidget* body = scroll_->widget();

    // The caption row names the quantity field (its own label stays empty) and the direction.
    auto* captions = new QHBoxLayout;
    auto* quantityCaption = new QLabel(QStringLiteral("Quantidade"), body);
    // The buddy ties the caption to the field for mnemonics and accessibility, since the field's
    // own label is empty.
    quantityCaption->setBuddy(quantity_->lineEdit());
    quantity_->lineEdit()->setAccessibleName(QStringLiteral("Quantidade"));
    captions->addWidget(quantityCaption, 1);
    auto* operation = new QLabel(QStringLiteral("Operação"), body);
    operation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions->addWidget(operation);
    column->addLayout(captions);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Only digits, commas and dots can be typed, and the field may be empty; whether the text is a
    // usable whole number is decided by `checkAdjustFields` on save.
    quantity_->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9,.]*")), quantity_->lineEdit()));
    quantity_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(quantity_, 1, Qt::AlignTop);
    for (auto* button : {entry_, exit_}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumWidth(96);
        row->addWidget(button, 0, Qt::AlignTop);
    }
    entry_->setToolTip(QStringLiteral("Entrada no estoque (+)"));
    exit_->setToolTip(QStringLiteral("Saída do estoque (-)"));
    column->addLayout(row);
    column->addWidget(reason_);
    column->addStretch(1);

    connect(entry_, &QPushButton::clicked, this, [this] { setEntry(true); });
    connect(exit_, &QPushButton::clicked, this, [this] { setEntry(false); });
    // Ignored while the adjustment is being sent, matching how `keyPressEvent` treats Escape.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!controller_->isLoading())
            reject();
    });
    connect(save_, &QPushButton::clicked, this, &StockAdjustmentDialog::save);
    for (auto* field : {quantity_, reason_})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &StockAdjustmentDialog::save);
    connect(controller_, &StockController::changed, this, &StockAdjustmentDialog::applyBusy);
    // Applies the initial colours as well as the initial Entrada choice.
    setEntry(true);
    setFocusProxy(quantity_);
    focusWhenShown(quantity_->lineEdit());
}

void StockAdjustmentDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && controller_->isLoading())
        return; // the adjustment is on its way: wait for its outcome
    // Plus and minus switch the direction from the keyboard and are not passed on to the base
    // dialog.
    if (event->key() == Qt::Key_Plus) {
        setEntry(true);
        return;
    }
    if (event->key() == Qt::Key_Minus) {
        setEntry(false);
        return;
    }
    Dialog::keyPressEvent(event);
}

void StockAdjustmentDialog::setEntry(bool entry) {
    isEntry_ = entry;
    const QString grey = theme::inactive.name();
    entry_->setStyleSheet(directionStyle(entry ? theme::success.name() : grey));
    exit_->setStyleSheet(directionStyle(entry ? grey : theme::danger.name()));
}

void StockAdjustmentDialog::applyBusy() {
    // While waiting, both buttons are disabled and the fields go read-only, so the values that
    // were sent cannot be edited.
    const bool busy = controller_->isLoading();
    save_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    save_->setText(busy ? QStringLiteral("SALVANDO…") : QStringLiteral("SALVAR"));
    quantity_->lineEdit()->setReadOnly(busy);
    reason_->lineEdit()->setReadOnly(busy);
}

QString StockAdjustmentDialog::subject() const {
    return subject_->text();
}

void StockAdjustmentDialog::save() {
    // Stops a second send, such as Enter pressed again in a field while the first request is
    // pending, or a save after the dialog has finished.
    if (isFinished() || controller_->isLoading())
        return;
    const std::string quantityText = quantity_->text().toStdString();
    const std::string reasonText = reason_->text().toStdString();
    const auto errors = core::checkAdjustFields(quantityText, reasonText);
    // Both errors are set on every attempt, so an empty message clears one left by an earlier
    // attempt; the scroll area then grows to fit the new messages.
    quantity_->setError(QString::fromStdString(errors.quantity));
    reason_->setError(QString::fromStdString(errors.reason));
    growToContent(scroll_);
    if (errors.any()) {
        (errors.quantity.empty() ? reason_ : quantity_)->lineEdit()->setFocus();
        return;
    }
    // Reached only after `checkAdjustFields` found no error, and the dereference of `quantity`
    // below relies on that.
    const auto quantity = core::wholeNumber(quantityText);
    // The callback can run after the dialog is gone; in that case the `QPointer` is null and the
    // callback does nothing.
    QPointer<StockAdjustmentDialog> self(this);
    controller_->adjust(id_, QString::fromStdString(core::trimmedText(reasonText)),
                        QString::fromStdString(core::adjustOperatorText(isEntry_)), *quantity,
                        [self](bool saved) {
                            if (!self || !saved)
                                return; // refused: everything typed stays
                            // Copied before `accept` so that the callback runs from a local value
                            // and not from a member of the dialog that has just closed.
                            auto onSaved = self->onSaved_;
                            self->accept();
                            if (onSaved)
                                onSaved();
                        });
}

} // namespace pdv::app::stock
