/*
 * Collects a reason for cancelling a sale and hands it out through confirmed; the opener does the
 * cancelling and ends the dialog. CONFIRMAR and Enter in the field both run confirm, which checks
 * the reason first. setBusy locks the buttons, the field and closing while the opener works.
 */
#include "app/views/register/cancel_sale_dialog.h"

#include "app/components/dialog_parts.h"
#include "app/style/theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

CancelSaleDialog::CancelSaleDialog(const QString& subject, QWidget* parent)
    : BusyDialog(parent), subject_(kit::subject(subject, this)), reason_(new QPlainTextEdit(this)),
      error_(new QLabel(this)),
      cancel_(kit::button(QStringLiteral("CANCELAR"), kit::Tone::Text, this)),
      confirm_(kit::button(QStringLiteral("CONFIRMAR"), kit::Tone::Danger, this)) {
    setMinimumWidth(440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(kit::title(QStringLiteral("CANCELAR VENDA"), this));
    layout->addWidget(subject_);
    layout->addWidget(new QLabel(QStringLiteral("Motivo do cancelamento:"), this));
    // Tab moves the focus on instead of typing a tab character.
    reason_->setTabChangesFocus(true);
    reason_->setStyleSheet(theme::sheet(
        "QPlainTextEdit { border: 1px solid {fieldBorder}; border-radius: 6px; padding: 6px; }"));
    const QFontMetrics metrics(reason_->font());
    // Room for four lines of text, plus 20 pixels for the 6-pixel padding and the border.
    reason_->setFixedHeight(metrics.lineSpacing() * 4 + 20);
    reason_->installEventFilter(this);
    layout->addWidget(reason_);
    error_->setStyleSheet(theme::sheet("color: {danger};"));
    error_->hide();
    layout->addWidget(error_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cancel_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    confirm_->setToolTip(QStringLiteral("Enter"));
    cancel_->setToolTip(QStringLiteral("Esc"));
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &CancelSaleDialog::confirm);
    // The error clears as soon as the reason is edited.
    connect(reason_, &QPlainTextEdit::textChanged, this, [this] { error_->hide(); });
    setFocusProxy(reason_);
}

QString CancelSaleDialog::subject() const {
    return subject_->text();
}

QString CancelSaleDialog::error() const {
    // Returns empty while the error is hidden, even though its text stays set.
    return error_->isHidden() ? QString() : error_->text();
}

void CancelSaleDialog::showEvent(QShowEvent* event) {
    BusyDialog::showEvent(event);
    // Deferred so the focus lands after the show is done; reason_ as the context drops the call if
    // the field is gone.
    QTimer::singleShot(0, reason_, [field = reason_] { field->setFocus(Qt::OtherFocusReason); });
}

bool CancelSaleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reason_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return or keypad Enter confirms; with Shift held, the key falls through and the field
        // inserts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            confirm();
            // Consumed, so the Enter is never typed into the field.
            return true;
        }
    }
    return BusyDialog::eventFilter(watched, event);
}

void CancelSaleDialog::confirm() {
    // Nothing happens once the dialog has finished, or while setBusy has locked it.
    if (isFinished() || isLocked())
        return;
    const QString reason = reason_->toPlainText();
    // A reason made only of whitespace counts as empty, but the reason emitted is the text as
    // typed, untrimmed.
    if (reason.trimmed().isEmpty()) {
        error_->setText(requiredText);
        error_->show();
        return;
    }
    emit confirmed(reason);
}

void CancelSaleDialog::setBusy(bool busy) {
    confirm_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    reason_->setReadOnly(busy);
    setLocked(busy);
}

} // namespace pdv::app
