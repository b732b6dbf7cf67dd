/*
 * Builds the success card: a green check icon over one centred line of larger text, with no
 * button, closed by a single-shot timer started as it is built.
 */
#include "app/navigation/success_card.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

SuccessCard::SuccessCard(const QString& text, int closeAfterMilliseconds, QWidget* parent)
    : Dialog(parent), text_(new QLabel(text, this)) {
    // With outside clicks turned off, the timer below is the only way this card ends.
    setDismissible(false);
    setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::CheckCircle, theme::success, 64, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    text_->setAlignment(Qt::AlignCenter);
    text_->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    layout->addWidget(text_);
    // With no button to hand focus to, the card itself can take keyboard focus.
    setFocusPolicy(Qt::StrongFocus);
    QTimer::singleShot(closeAfterMilliseconds, this, &Dialog::accept);
}

QString SuccessCard::text() const {
    return text_->text();
}

} // namespace pdv::app
