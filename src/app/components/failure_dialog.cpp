/*
 * A failure notice built on NoticeDialog. The constructor adds three lines (detail, reason,
 * advice) and two buttons (Fechar, Tentar novamente). The detail line stays hidden until setDetail
 * gives it text, and the advice line shows only when it is non-empty. Tentar novamente accepts the
 * dialog and then emits retryRequested, while Fechar rejects it. The focus proxy follows whichever
 * button Enter should press.
 */
#include "app/components/failure_dialog.h"

#include "app/style/theme.h"

#include <QLabel>
#include <QPushButton>

namespace pdv::app {

FailureDialog::FailureDialog(const QString& title, const QString& reason, const QString& advice,
                             QWidget* parent)
    : NoticeDialog(title, parent), detail_(addLine({})), reason_(addLine(reason)),
      advice_(addLine(advice)), close_(addButton(QStringLiteral("Fechar"), kit::Tone::Text)),
      retry_(addButton(QStringLiteral("Tentar novamente"), kit::Tone::Primary)) {
    setMinimumWidth(400);
    setMaximumWidth(560);
    layout()->setContentsMargins(24, 24, 24, 16);
    // A new dialog starts with the warning icon.
    setSucceeded(false);
    detail_->setProperty("role", "muted");
    detail_->setWordWrap(false);
    detail_->hide();
    reason_->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold;"));
    advice_->setVisible(!advice.isEmpty());
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(retry_, &QPushButton::clicked, this, [this] {
        // The dialog is accepted before the signal is emitted, so it has closed by the time
        // listeners act on the retry.
        accept();
        emit retryRequested();
    });
    setFocusProxy(retry_);
}

void FailureDialog::setDetail(const QString& detail) {
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
}

void FailureDialog::setRetryOffered(bool offered) {
    retry_->setVisible(offered);
    // Once retry is hidden, Fechar takes the focus, so Enter closes the dialog instead of pressing
    // a hidden button.
    setFocusProxy(offered ? retry_ : close_);
}

void FailureDialog::setSucceeded(bool succeeded) {
    if (succeeded)
        setIcon(Icon::CheckCircle, theme::success, 56);
    else
        setIcon(Icon::Error, theme::danger, 56);
}

QString FailureDialog::reason() const {
    return reason_->text();
}

QString FailureDialog::advice() const {
    return advice_->text();
}

QString FailureDialog::detail() const {
    return detail_->text();
}

} // namespace pdv::app
