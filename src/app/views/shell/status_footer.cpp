/*
 * Draws the shell's bottom bar: operator name, unit button, connection icon and text, version and
 * clock, each preceded by a "|" separator and pushed to the right by a leading stretch. The texts
 * come from core formatting functions. The name, unit and version are set once, at construction. A
 * one-second timer runs tick, which rewrites the clock on every pass. It redraws the connection
 * only when the flag kept by the connectivity signal differs from what is shown. The unit button
 * emits unitTapped and is enabled only for operators with more than one company.
 */
#include "app/views/shell/status_footer.h"

#include "app/application/app_context.h"
#include "app/controllers/application_controller.h"
#include "app/platform/connectivity.h"
#include "app/platform/qt_text.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "core/shell/footer_text.h"
#include "core/text/date_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pdv::app {

namespace {

// Copies the Qt date and time fields one by one into the core's DateTime for core::dateTimeText.
QString formatClock(const QDateTime& now) {
    const auto date = now.date();
    const auto time = now.time();
    return toQString(core::dateTimeText(core::DateTime{.year = date.year(),
                                                       .month = date.month(),
                                                       .day = date.day(),
                                                       .hour = time.hour(),
                                                       .minute = time.minute(),
                                                       .second = time.second()}));
}

} // namespace

StatusFooter::StatusFooter(AppContext& context, QWidget* parent)
    : QFrame(parent), user_(new QLabel(this)), unit_(new QPushButton(this)),
      wifiIcon_(new QLabel(this)), connection_(new QLabel(this)), version_(new QLabel(this)),
      clock_(new QLabel(this)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("statusFooter"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(theme::sheet("#statusFooter { background: {surface}; border-top: 1px solid "
                               "{footerBorder}; } #statusFooter QLabel { color: {footerText}; }"));
    setMinimumHeight(36);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(10);
    row->addStretch(1);
    // Adds one "|" separator in the border colour; it is called before each of the five items.
    const auto bar = [this, row] {
        auto* label = new QLabel(QStringLiteral("|"), this);
        label->setStyleSheet(theme::sheet("color: {fieldBorder};"));
        row->addWidget(label);
    };

    // A local controller, used only to read the companies and the current company id while
    // building.
    ApplicationController application(context);
    const auto operatorName = context.session.readText(core::session_keys::operatorName);
    user_->setText(toQString(core::footerUserText(operatorName)));
    unit_->setText(
        toQString(core::footerUnitText(application.getCompanies(), application.getCompanyId())));
    version_->setText(toQString(core::footerVersionText(context.version.toStdString())));
    // The unit reads like the footer's other texts; for an operator of several units it is also
    // the way to another unit.
    const bool switchable = application.getCompanies().size() > 1;
    unit_->setObjectName(QStringLiteral("footerUnit"));
    unit_->setFlat(true);
    unit_->setFocusPolicy(Qt::NoFocus); // the menu's "Trocar Unidade" is the keyboard's way
    // With a single company the button is disabled, and its clicks never emit unitTapped.
    unit_->setEnabled(switchable);
    unit_->setStyleSheet(
        QStringLiteral("#footerUnit { border: none; padding: 0; background: "
                       "transparent; color: %1; text-align: left; }"
                       "#footerUnit:hover { color: %2; text-decoration: underline; }")
            .arg(theme::text.name(), theme::accent.name()));
    if (switchable) {
        unit_->setCursor(Qt::PointingHandCursor);
        unit_->setToolTip(QStringLiteral("Trocar de unidade"));
    }
    connect(unit_, &QPushButton::clicked, this, &StatusFooter::unitTapped);

    bar();
    row->addWidget(user_);
    bar();
    row->addWidget(unit_);
    bar();
    auto* connectionRow = new QHBoxLayout;
    connectionRow->setSpacing(4);
    connectionRow->addWidget(wifiIcon_);
    connectionRow->addWidget(connection_);
    row->addLayout(connectionRow);
    bar();
    row->addWidget(version_);
    bar();
    row->addWidget(clock_);

    // The signal only updates the flag; the label and icon catch up at the next tick, within a
    // second.
    connected_ = context.connectivity.isConnected();
    connect(&context.connectivity, &ConnectivityWatcher::connectivityChanged, this,
            [this](bool connected) { connected_ = connected; });
    connect(timer_, &QTimer::timeout, this, &StatusFooter::tick);
    timer_->start(1000);
    // The first tick runs now, so the clock and the connection are shown before the first timeout.
    tick();
}

QString StatusFooter::userText() const {
    return user_->text();
}
QString StatusFooter::unitText() const {
    return unit_->text();
}
QString StatusFooter::connectionText() const {
    return connection_->text();
}
QString StatusFooter::versionText() const {
    return version_->text();
}
QString StatusFooter::clockText() const {
    return clock_->text();
}

void StatusFooter::setClock(Clock clock) {
    now_ = std::move(clock);
    // Ticks at once so the clock text reflects the new source immediately.
    tick();
}

void StatusFooter::tick() {
    formattedDate_ = formatClock(now_());
    clock_->setText(formattedDate_);
    // The empty-label test makes the first tick draw the connection, whatever shownConnected_
    // starts as; after that, only changes redraw it.
    if (shownConnected_ != connected_ || connection_->text().isEmpty()) {
        shownConnected_ = connected_;
        connection_->setText(toQString(core::footerConnectionText(connected_)));
        // Connected shows Wifi in the text colour; offline shows WifiOff in the danger colour.
        wifiIcon_->setPixmap(icons::pixmap(connected_ ? Icon::Wifi : Icon::WifiOff,
                                           connected_ ? theme::text : theme::danger, 18,
                                           devicePixelRatioF()));
    }
}

} // namespace pdv::app
