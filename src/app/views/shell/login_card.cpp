/*
 * Builds the sign-in and recovery layout into the page it is given: a borderless, resizable scroll
 * area fills the page, and its content centres the logo and the card between two stretches, so a
 * tall window centres them and a short one scrolls. The card widget is 16 pixels wider than the
 * white card on each side, which leaves room for its soft shadow. The card's column layout is
 * where the screens place their fields. paintEvent draws the shadow and then the white rounded
 * rectangle inside that room.
 */
#include "app/views/shell/login_card.h"

#include "app/platform/image_loader.h"
#include "app/style/soft_shadow.h"
#include "app/style/theme.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// The white card's own width: the widget is 420 + 2 × 16 = 452 pixels wide.
constexpr int kCardWidth = 420;
constexpr qreal kCardRadius = 12;
const theme::SoftShadow kShadow{.spread = 14, .offsetY = 4, .colour = theme::cardShadow};
// Room around the white card for its shadow; the card's column starts inside it.
constexpr int kShadowRoom = 16;

} // namespace

// The constructor installs a layout on `page`, so `page` must not have a layout of its own yet.
LoginCard::LoginCard(QWidget* page) : QWidget(page) {
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable content follows the viewport's height, which lets the two stretches centre the
    // logo and the card.
    scroll->setWidgetResizable(true);
    pageLayout->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("loginBackground"));
    content->setStyleSheet(theme::sheet("#loginBackground { background: {windowBackground}; }"));
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(content);
    // The card's shadow room makes up the rest of the 24-pixel margins.
    outer->setContentsMargins(24 - kShadowRoom, 24 - kShadowRoom, 24 - kShadowRoom,
                              24 - kShadowRoom);
    // Paired with the stretch after the card, this centres the logo and card vertically.
    outer->addStretch(1);

    auto* logo = new QLabel(content);
    // Drawn at its shown size beforehand: no scaling of a larger picture before the first paint.
    logo->setPixmap(packagedPicture(QStringLiteral(":/assets/images/logo_blue_72.png")));
    logo->setAlignment(Qt::AlignCenter);
    outer->addWidget(logo, 0, Qt::AlignHCenter);
    // Only 24 − 16 = 8 pixels here, because the card's top shadow room adds the other 16 to the
    // visible gap.
    outer->addSpacing(24 - kShadowRoom);

    // The card is created as a child of `page` and moved under the scrolled content, so it scrolls
    // with the logo.
    setParent(content);
    setObjectName(QStringLiteral("loginCard"));
    setFixedWidth(kCardWidth + 2 * kShadowRoom);
    column_ = new QVBoxLayout(this);
    // The 32-pixel inner padding plus the shadow room gives margins of 48 on the left, top and
    // right, and 40 at the bottom.
    column_->setContentsMargins(32 + kShadowRoom, 32 + kShadowRoom, 32 + kShadowRoom,
                                24 + kShadowRoom);
    column_->setSpacing(14);
    outer->addWidget(this, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

void LoginCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The white card is the widget's rectangle less 16 on each side: 452 wide gives 420.
    const QRectF card =
        QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    // The shadow is painted first so the card covers its inner part.
    theme::paintSoftShadow(painter, card, kCardRadius, kShadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::surface);
    painter.drawRoundedRect(card, kCardRadius, kCardRadius);
}

} // namespace pdv::app
