/*
 * Builds the sign-in page's frame inside the page it is given: a frameless scroll area filling the
 * page, a light grey background, the logo, and then the card itself, a fixed-width white rounded
 * panel with a soft shadow. The logo and card sit between two stretches. The card moves itself
 * into the scroll content, so it scrolls with the page and is owned through the scroll area.
 * Callers fill the card's column afterwards.
 */
#include "app/views/login/login_card.h"

#include "app/platform/image_loader.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pdv::app {

// The constructor installs the page's layout here, so `page` must not have a layout of its own
// yet.
LoginCard::LoginCard(QWidget* page) : QWidget(page) {
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    pageLayout->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("loginBackground"));
    content->setStyleSheet(QStringLiteral("#loginBackground { background: #F4F6F7; }"));
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one after the card keep logo and card vertically centred; on a page too
    // short for them, the scroll area scrolls instead.
    outer->addStretch(1);

    auto* logo = new QLabel(content);
    logo->setPixmap(packagedPicture(QStringLiteral(":/assets/images/logo_blue.png"))
                        .scaledToHeight(72, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    outer->addWidget(logo, 0, Qt::AlignHCenter);
    outer->addSpacing(24);

    // The card was created as a child of the page and must live in the scroll content to scroll.
    // It is reparented before it is added to `outer`.
    setParent(content);
    setObjectName(QStringLiteral("loginCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#loginCard { background: white; border-radius: 12px; }"));
    // With a fixed width of 420 and AlignHCenter, the card stays centred rather than stretching
    // across wide windows.
    setFixedWidth(420);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(32, 32, 32, 24);
    column_->setSpacing(14);
    outer->addWidget(this, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

} // namespace pdv::app
