#include "app/components/failure_dialog.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

FailureDialog::FailureDialog(const QString& title, const QString& reason, const QString& advice,
                             QWidget* parent)
    : Dialog(parent), icon_(new QLabel(this)), title_(new QLabel(title, this)),
      detail_(new QLabel(this)), reason_(new QLabel(reason, this)),
      advice_(new QLabel(advice, this)), close_(new QPushButton(QStringLiteral("Fechar"), this)),
      retry_(new QPushButton(QStringLiteral("Tentar novamente"), this)) {
    setMinimumWidth(400);
    setMaximumWidth(560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    setSucceeded(false);
    icon_->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon_);
    title_->setProperty("role", "title");
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    layout->addWidget(title_);
    detail_->setProperty("role", "muted");
    detail_->setAlignment(Qt::AlignCenter);
    detail_->hide();
    layout->addWidget(detail_);
    reason_->setWordWrap(true);
    reason_->setAlignment(Qt::AlignCenter);
    reason_->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold;"));
    layout->addWidget(reason_);
    advice_->setWordWrap(true);
    advice_->setAlignment(Qt::AlignCenter);
    advice_->setVisible(!advice.isEmpty());
    layout->addWidget(advice_);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    close_->setProperty("role", "text");
    retry_->setProperty("role", "primary");
    for (auto* button : {close_, retry_}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true); // Enter presses the button that has the focus
        actions->addWidget(button);
    }
    layout->addLayout(actions);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(retry_, &QPushButton::clicked, this, [this] {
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
    setFocusProxy(offered ? retry_ : close_);
}

void FailureDialog::setSucceeded(bool succeeded) {
    icon_->setPixmap(succeeded
                         ? icons::pixmap(Icon::CheckCircle, theme::success, 56, devicePixelRatioF())
                         : icons::pixmap(Icon::Error, theme::danger, 56, devicePixelRatioF()));
}

QString FailureDialog::title() const {
    return title_->text();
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
