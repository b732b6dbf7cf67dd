#include "app/views/shell/unavailable_screen.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pdv::app {

UnavailableScreen::UnavailableScreen(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("unavailableScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(12);
    layout->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::Schedule, theme::disabled, 56, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* heading = new QLabel(title, this);
    heading->setProperty("role", "title");
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* text = new QLabel(kText, this);
    text->setProperty("role", "muted");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    // The bottom stretch weighs twice the top one, so one third of the spare height goes above the
    // block and two thirds below it, which lifts the block above the middle.
    layout->addStretch(2);
}

} // namespace pdv::app
