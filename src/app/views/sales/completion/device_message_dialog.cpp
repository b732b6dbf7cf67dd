/*
 * Shows a SAT device's message in a small fixed-width dialog. The layout runs top to bottom: a
 * result icon, a title carrying the device code, the message in bold, an optional advice line, and
 * a single "Fechar" button. The two labels are kept as members so text() and advice() return
 * exactly what is displayed. The button accepts the dialog and also takes focus, so Enter or Space
 * on it closes the dialog.
 */
#include "app/views/sales/completion/device_message_dialog.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

DeviceMessageDialog::DeviceMessageDialog(const core::DeviceMessage& message, bool issued,
                                         QWidget* parent)
    : Dialog(parent), text_(new QLabel(QString::fromStdString(message.text), this)),
      advice_(new QLabel(QString::fromStdString(message.advice.value_or("")), this)),
      button_(new QPushButton(QStringLiteral("Fechar"), this)) {
    setMinimumWidth(380);
    setMaximumWidth(540);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* icon = new QLabel(this);
    // issued only selects the icon and its colour, a check in the success colour or a cancel mark
    // in the danger colour. Both pixmaps use the screen's device pixel ratio so they stay sharp at
    // 56 px on high-DPI displays.
    icon->setPixmap(issued
                        ? icons::pixmap(Icon::CheckCircle, theme::success, 56, devicePixelRatioF())
                        : icons::pixmap(Icon::Cancel, theme::danger, 56, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    const QString code = QString::fromStdString(message.code);
    // An empty device code shows just "SAT". Any other code is appended after the separator, for
    // example "SAT · código 1234".
    auto* title = new QLabel(
        code.isEmpty() ? QStringLiteral("SAT") : QStringLiteral("SAT · código %1").arg(code), this);
    title->setProperty("role", "muted");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold;"));
    layout->addWidget(text_);
    advice_->setWordWrap(true);
    advice_->setAlignment(Qt::AlignCenter);
    advice_->setVisible(message.advice.has_value());
    layout->addWidget(advice_);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    button_->setProperty("role", "text");
    button_->setCursor(Qt::PointingHandCursor);
    actions->addWidget(button_);
    layout->addLayout(actions);
    connect(button_, &QPushButton::clicked, this, &Dialog::accept);
    // Focus given to the dialog goes to the button, so the keyboard works without a click.
    setFocusProxy(button_);
}

QString DeviceMessageDialog::text() const {
    return text_->text();
}

QString DeviceMessageDialog::advice() const {
    return advice_->text();
}

} // namespace pdv::app
