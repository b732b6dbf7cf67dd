/*
 * Shows a read-only, scrollable list of an appointment's recorded changes. For each record it adds
 * the change text as rich text (after `core::inertHistoryHtml`), then a row with the author and
 * the creation time beside icons, then a divider; with no records it shows one muted line instead.
 * "Fechar" accepts the dialog.
 */
#include "app/views/agenda/appointment_history_dialog.h"

#include "app/style/icons.h"
#include "app/style/theme.h"
#include "core/agenda/history_html.h"
#include "core/text/date_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

QLabel* iconLabel(Icon icon, QWidget* parent) {
    auto* label = new QLabel(parent);
    // The pixmap is drawn at the parent's device pixel ratio, so the 18-pixel icon stays sharp on
    // high-density screens.
    label->setPixmap(icons::pixmap(icon, theme::mutedText, 18, parent->devicePixelRatioF()));
    return label;
}

} // namespace

AppointmentHistoryDialog::AppointmentHistoryDialog(const std::vector<core::Appointment>& records,
                                                   QWidget* parent)
    : Dialog(parent), close_(new QPushButton(QStringLiteral("Fechar"), this)) {
    setMinimumWidth(420);
    setMaximumWidth(640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Informações do Histórico"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("historyList"));
    list->setStyleSheet(theme::sheet("#historyList { background: {surface}; }"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(10);
    for (const auto& record : records) {
        auto* change = new QLabel(list);
        change->setTextFormat(Qt::RichText);
        // The change text is shown as rich text, but links neither open nor activate, and the only
        // interaction allowed is selecting text with the mouse.
        change->setText(
            QString::fromStdString(core::inertHistoryHtml(record.changesToText.value_or(""))));
        change->setWordWrap(true);
        change->setOpenExternalLinks(false);
        change->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(change);
        changes_.append(change);

        auto* who = new QHBoxLayout;
        who->setSpacing(6);
        who->addWidget(iconLabel(Icon::Person, list));
        auto* user = new QLabel(QString::fromStdString(record.userName.value_or("")), list);
        user->setProperty("role", "muted");
        who->addWidget(user);
        who->addSpacing(16);
        who->addWidget(iconLabel(Icon::CalendarToday, list));
        auto* when = new QLabel(QString::fromStdString(core::dateTimeText(record.createdAt)), list);
        when->setProperty("role", "muted");
        who->addWidget(when);
        who->addStretch(1);
        column->addLayout(who);

        auto* divider = new QFrame(list);
        divider->setFixedHeight(1);
        divider->setStyleSheet(theme::sheet("background: {divider};"));
        column->addWidget(divider);
    }
    if (records.empty()) {
        auto* none = new QLabel(QStringLiteral("Nenhuma alteração registrada."), list);
        none->setProperty("role", "muted");
        column->addWidget(none);
    }
    column->addStretch(1);
    scroll->setWidget(list);
    // The minimum height allows 120 per record, at least one record and at most 360: no records
    // give 120, two give 240, and five or more give 360.
    scroll->setMinimumHeight(qMin(360, 120 * int(qMax<std::size_t>(1, records.size()))));
    layout->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_->setProperty("role", "text");
    close_->setCursor(Qt::PointingHandCursor);
    actions->addWidget(close_);
    layout->addLayout(actions);
    connect(close_, &QPushButton::clicked, this, &Dialog::accept);
    // Focus given to the dialog goes to "Fechar", so Enter or Space closes it at once.
    setFocusProxy(close_);
}

} // namespace pdv::app
