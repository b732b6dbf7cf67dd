/*
 * Shows a wait card that the operator cannot close: a spinner above a wrapped line of text, which
 * text() reads back. It takes keyboard focus and accepts every key press without acting on it, so
 * only its owner ends it.
 */
#include "app/views/payment/completion/busy_card.h"

#include "app/components/spinner.h"
#include "app/style/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace pdv::app {

BusyCard::BusyCard(const QString& text, QWidget* parent)
    : Dialog(parent), text_(new QLabel(text, this)) {
    // Keeps a click beside the card from closing it.
    setDismissible(false);
    setMinimumWidth(320);
    setMaximumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(16);
    layout->addWidget(new Spinner(theme::primary, 40, this), 0, Qt::AlignHCenter);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    layout->addWidget(text_);
    // With strong focus the card can hold the keyboard, so keys reach its keyPressEvent and are
    // swallowed there.
    setFocusPolicy(Qt::StrongFocus);
}

QString BusyCard::text() const {
    return text_->text();
}

void BusyCard::keyPressEvent(QKeyEvent* event) {
    event->accept(); // Escape does not end the wait: the device is still working
}

} // namespace pdv::app
