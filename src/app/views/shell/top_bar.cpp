/*
 * Builds the shell's top bar: a fixed 64-pixel frame filled with the session company's primary
 * colour, a menu button whose click is re-emitted as menuRequested, and the company logo, which
 * loads asynchronously. The contrast colour is derived once from the background in the initializer
 * list, so the stylesheet's focus ring and the menu icon share it.
 */
#include "app/views/shell/top_bar.h"

#include "app/application/app_context.h"
#include "app/platform/image_loader.h"
#include "app/style/icons.h"
#include "app/views/shell/company_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace pdv::app {

namespace {
constexpr int kLogoHeight = 38;
}

TopBar::TopBar(AppContext& context, QWidget* parent)
    : QFrame(parent), menuButton_(new QToolButton(this)), logo_(new QLabel(this)),
      background_(getPrimaryColor(context.session)), iconColor_(detectLightOrDark(background_)) {
    setObjectName(QStringLiteral("topBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(64);
    // The menu button's focus ring is drawn in the contrast colour, as its icon, so it shows on
    // any company colour.
    setStyleSheet(QStringLiteral("#topBar { background: %1; }"
                                 "#topBar QToolButton:focus { border-color: %2; }")
                      .arg(background_.name(), iconColor_.name()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 16, 8);
    layout->setSpacing(12);

    menuButton_->setProperty("role", "icon");
    menuButton_->setIcon(icons::icon(Icon::Menu, iconColor_, 28));
    menuButton_->setIconSize(QSize(28, 28));
    menuButton_->setFixedSize(44, 44);
    menuButton_->setCursor(Qt::PointingHandCursor);
    menuButton_->setToolTip(QStringLiteral("Menu"));
    connect(menuButton_, &QToolButton::clicked, this, &TopBar::menuRequested);
    layout->addWidget(menuButton_);

    logo_->setFixedHeight(kLogoHeight);
    layout->addWidget(logo_, 0, Qt::AlignVCenter);
    layout->addStretch(1);

    // The loader may answer after the bar is gone; the QPointer turns that late picture into a
    // no-op instead of touching a deleted label. The logo is scaled to the 38-pixel label height,
    // keeping its aspect ratio.
    QPointer<QLabel> logo(logo_);
    context.images.load(
        companyLogoUrl(context.session), kWhiteLogo, logo_, [logo](const QPixmap& picture) {
            if (logo)
                logo->setPixmap(picture.scaledToHeight(kLogoHeight, Qt::SmoothTransformation));
        });
}

} // namespace pdv::app
