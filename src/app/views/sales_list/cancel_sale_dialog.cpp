/*
 * Asks for a cancellation reason and passes it to a callback. The reason is typed into a four-line
 * plain-text box. Enter there, like "CONFIRMAR", goes through confirm(), while Shift+Enter adds a
 * line break. confirm() refuses a blank reason with an inline error and keeps the dialog open.
 * Otherwise it accepts the dialog and then calls the callback once with the reason as typed.
 */
#include "app/views/sales_list/cancel_sale_dialog.h"

#include "app/components/dialog_parts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app::sales_list {

CancelSaleDialog::CancelSaleDialog(const QString& subject,
                                   std::function<void(const QString&)> confirmed, QWidget* parent)
    : Dialog(parent), confirmed_(std::move(confirmed)), subject_(kit::subject(subject, this)),
      reason_(new QPlainTextEdit(this)), error_(new QLabel(this)),
      cancel_(new QPushButton(QStringLiteral("CANCELAR"), this)),
      confirm_(new QPushButton(QStringLiteral("CONFIRMAR"), this)) {
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("CANCELAR VENDA"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(subject_);
    auto* caption = new QLabel(QStringLiteral("Motivo do cancelamento:"), this);
    caption->setBuddy(reason_);
    layout->addWidget(caption);
    reason_->setTabChangesFocus(true);
    // The height fits four lines of the edit's own font plus 16 px for the padding and border in
    // the style sheet below.
    reason_->setFixedHeight(QFontMetrics(reason_->font()).lineSpacing() * 4 + 16);
    reason_->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid #AEB8BF; "
                                          "border-radius: 6px; padding: 4px; background: white; }"
                                          "QPlainTextEdit:focus { border: 2px solid #00374B; }"));
    // The filter watches the edit's key presses so Enter confirms instead of inserting a line
    // break.
    reason_->installEventFilter(this);
    layout->addWidget(reason_);
    error_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    error_->hide();
    layout->addWidget(error_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_->setProperty("role", "text");
    confirm_->setToolTip(QStringLiteral("Confirmar o cancelamento (Enter)"));
    confirm_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #D32F2F; color: white; border: none; border-radius: 6px; "
        "padding: 0 20px; min-height: 40px; font-weight: bold; }"
        "QPushButton:hover { background: #B71C1C; }"));
    for (auto* button : {cancel_, confirm_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    layout->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &CancelSaleDialog::confirm);
    setFocusProxy(reason_);
}

QString CancelSaleDialog::subject() const {
    return subject_->text();
}

QString CancelSaleDialog::error() const {
    // Returns empty while no error is displayed, even if an older error text is still stored in
    // the label.
    return error_->isHidden() ? QString() : error_->text();
}

void CancelSaleDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // Focus is set on the next event-loop pass, after the show has been processed, so it lands in
    // the reason box. reason_ is the timer's context object, so the call is dropped if the edit is
    // destroyed first.
    QTimer::singleShot(0, reason_, [field = reason_] { field->setFocus(Qt::OtherFocusReason); });
}

bool CancelSaleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reason_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Enter without Shift is taken here. Shift+Enter and every other key go on to the
        // edit as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            confirm();
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

void CancelSaleDialog::confirm() {
    // Stops a second confirmation once the dialog is finished, for example an Enter press followed
    // by a click.
    if (isFinished())
        return;
    const QString reason = reason_->toPlainText();
    // A reason made only of spaces or line breaks is refused the same way as an empty one.
    if (reason.trimmed().isEmpty()) {
        error_->setText(QStringLiteral("Insira um motivo de cancelamento."));
        error_->show();
        reason_->setFocus();
        return;
    }
    // The callback is copied before accept(), so calling it does not touch the dialog's members
    // afterwards. The reason goes out untrimmed, exactly as typed.
    auto confirmed = confirmed_;
    accept();
    if (confirmed)
        confirmed(reason);
}

} // namespace pdv::app::sales_list
