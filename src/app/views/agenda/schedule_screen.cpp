/*
 * Builds the agenda screen. On the left is a professional filter list with the state legend; on
 * the right are view tabs, period navigation, a title, a left-out notice and a stack of day, week
 * and month views that share one AvatarPictures. display_ is the single display date: every
 * navigation path goes through setDisplay, which gives all three views the day, the hour and
 * today, then retitles. loadAppointments asks AgendaController for the appointments and then the
 * professionals, each answer bound to the load's gate ticket. The professionals are cached after
 * their first success, and showEntries gives all three views one shared data source.
 */
#include "app/views/agenda/schedule_screen.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/navigation/navigator.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/agenda/appointment_details_dialog.h"
#include "app/views/agenda/appointment_form_dialog.h"
#include "app/views/agenda/avatar_pictures.h"
#include "app/views/agenda/calendar_month_view.h"
#include "app/views/agenda/calendar_paint.h"
#include "app/views/agenda/calendar_time_grid.h"
#include "core/agenda/calendar_text.h"
#include "core/log.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace pdv::app {

namespace {

// Avatar size in the filter list; also sets the row height and the size round caches at.
constexpr int kListAvatar = 32;

QString leftOutNotice(int count) {
    return count == 1 ? QStringLiteral("1 agendamento não pôde ser exibido.")
                      : QStringLiteral("%1 agendamentos não puderam ser exibidos.").arg(count);
}

QWidget* legendRow(const QColor& colour, const QString& label, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* bar = new QFrame(row);
    bar->setFixedSize(22, 8);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
    auto* text = new QLabel(label, row);
    text->setStyleSheet(theme::sheet("font-size: 9pt; font-weight: bold; color: {mutedText};"));
    layout->addWidget(bar);
    layout->addWidget(text, 1);
    return row;
}

QToolButton* navButton(Icon icon, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setProperty("role", "icon");
    button->setIcon(icons::icon(icon, theme::text, 24));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(36, 36);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Read afresh at every call, so each setDisplay recomputes today from the current time.
core::AgendaClock ScheduleScreen::clock() {
    const QDateTime now = QDateTime::currentDateTime();
    return {.nowUtcSeconds = now.toSecsSinceEpoch(), .localOffsetSeconds = now.offsetFromUtc()};
}

ScheduleScreen::ScheduleScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), gate_(new RequestGate(this)),
      avatars_(new AvatarPictures(&context.images, this)) {
    setObjectName(QStringLiteral("scheduleScreen"));
    const core::DateTime now = clock().calendarNow();
    // Starts on the current hour at minute 0: at 14:37 the display date is 14:00 today.
    display_ = core::atTime(now, now.hour, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildFilterPanel(), 1);
    layout->addWidget(buildCalendarArea(), 4);

    // A picture's arrival repaints the list icons and all three views, the hidden ones included,
    // since each may draw that avatar.
    connect(avatars_, &AvatarPictures::changed, this, [this] {
        refreshProfessionalLook();
        dayView_->viewport()->update();
        weekView_->viewport()->update();
        monthView_->update();
    });

    bindKeys(
        this,
        {
            {QKeySequence(Qt::Key_F5), [this] { refresh_->click(); }},
            {QKeySequence(Qt::CTRL | Qt::Key_1), [this] { setView(core::CalendarView::Day); }},
            {QKeySequence(Qt::CTRL | Qt::Key_2), [this] { setView(core::CalendarView::Week); }},
            {QKeySequence(Qt::CTRL | Qt::Key_3), [this] { setView(core::CalendarView::Month); }},
            {QKeySequence(Qt::Key_PageUp), [this] { showPeriod(-1); }},
            {QKeySequence(Qt::Key_PageDown), [this] { showPeriod(1); }},
            {QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showToday(); }},
        });

    // A booking, an edit, a confirmation or a cancellation accepted by the backend, from any of
    // the calendar's dialogs: the calendar loads again, keeping its filter, and says so.
    connect(AgendaController::shared(context_).get(), &AgendaController::written, this, [this] {
        // Set before the reload; only showEntries reads and clears it, so the message appears once
        // a load has been shown.
        announceReload_ = true;
        loadAppointments(lastFilter_);
    });

    // Runs after both build steps because setDisplay touches the views and the title. The initial
    // load has no professional filter.
    setDisplay(core::dayNumber(display_), display_.hour);
    dayView_->scrollToHour(display_.hour);
    weekView_->scrollToHour(display_.hour);
    loadAppointments();
}

QWidget* ScheduleScreen::buildFilterPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("agendaFilters"));
    panel->setStyleSheet(theme::sheet(
        "#agendaFilters { background: {surface}; border-right: 1px solid {divider}; }"
        "#agendaFilters QListWidget { border: none; background: {surface}; outline: 0; }"
        "#agendaFilters QListWidget::item { padding: 4px 2px; border-radius: 6px; }"
        "#agendaFilters QListWidget::item:hover { background: {listHover}; }"
        "#agendaFilters QListWidget::item:focus { background: {listFocus}; }"));
    panel->setMinimumWidth(170);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 8, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Filtrar Profissionais"), panel);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label->setWordWrap(true);
    refresh_ = new QPushButton(QStringLiteral("Atualizar"), panel);
    refresh_->setProperty("role", "text");
    refresh_->setIcon(icons::icon(Icon::Refresh, theme::accent, 20));
    refresh_->setToolTip(QStringLiteral("Atualizar a agenda (F5)"));
    refresh_->setCursor(Qt::PointingHandCursor);
    header->addWidget(label, 1);
    header->addWidget(refresh_);
    column->addLayout(header);
    // "Atualizar" shows every professional again; the highlighted one stays highlighted.
    connect(refresh_, &QPushButton::clicked, this, [this] { loadAppointments(); });

    list_ = new QListWidget(panel);
    // The chosen professional is marked by refreshProfessionalLook's text colour, not by list
    // selection.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setIconSize(QSize(kListAvatar, kListAvatar));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setCursor(Qt::PointingHandCursor);
    list_->setToolTip(QStringLiteral("Enter escolhe o profissional"));
    // Click and activation (Enter) both choose. The row doubles as the index into professionals_,
    // because fillProfessionalList adds one item per professional in order.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseProfessional(list_->row(item)); });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseProfessional(list_->row(item)); });
    column->addWidget(list_, 1);

    // The legend takes the same state colours the entries are painted with.
    column->addWidget(legendRow(calendar_look::stateColour(core::AppointmentLook::Late),
                                QStringLiteral("ATRASADO"), panel));
    column->addWidget(legendRow(calendar_look::stateColour(core::AppointmentLook::Scheduled),
                                QStringLiteral("AGENDADO"), panel));
    column->addWidget(legendRow(calendar_look::stateColour(core::AppointmentLook::Confirmed),
                                QStringLiteral("CONFIRMADO"), panel));
    return panel;
}

QWidget* ScheduleScreen::buildCalendarArea() {
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    tabs_ = new QTabBar(area);
    tabs_->addTab(QStringLiteral("Dia"));
    tabs_->addTab(QStringLiteral("Semana"));
    tabs_->addTab(QStringLiteral("Mês"));
    tabs_->setTabToolTip(0, QStringLiteral("Dia (Ctrl+1)"));
    tabs_->setTabToolTip(1, QStringLiteral("Semana (Ctrl+2)"));
    tabs_->setTabToolTip(2, QStringLiteral("Mês (Ctrl+3)"));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setStyleSheet(theme::sheet(
        "QTabBar::tab { min-width: 84px; min-height: 34px; padding: 0 12px; font-weight: bold; "
        "  color: {mutedText}; border: none; border-bottom: 3px solid transparent; }"
        "QTabBar::tab:selected { color: {primary}; border-bottom: 3px solid {accent}; }"
        "QTabBar::tab:hover { background: {listHover}; }"));
    top->addWidget(tabs_);
    top->addStretch(1);
    auto* previous = navButton(Icon::ChevronLeft, QStringLiteral("Anterior (Page Up)"), area);
    auto* today = new QPushButton(QStringLiteral("Hoje"), area);
    today->setProperty("role", "outlined");
    today->setToolTip(QStringLiteral("Hoje (Ctrl+Home)"));
    today->setCursor(Qt::PointingHandCursor);
    today->setMinimumHeight(36);
    auto* next = navButton(Icon::ChevronRight, QStringLiteral("Próximo (Page Down)"), area);
    top->addWidget(previous);
    top->addWidget(today);
    top->addWidget(next);
    column->addLayout(top);
    connect(previous, &QToolButton::clicked, this, [this] { showPeriod(-1); });
    connect(next, &QToolButton::clicked, this, [this] { showPeriod(1); });
    connect(today, &QPushButton::clicked, this, [this] { showToday(); });

    title_ = new QLabel(area);
    title_->setProperty("role", "title");
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);

    notice_ = new QLabel(area);
    notice_->setObjectName(QStringLiteral("agendaNotice"));
    notice_->setStyleSheet(
        theme::sheet("#agendaNotice { background: {noticeBackground}; color: {noticeText}; "
                     "border-radius: 4px; padding: 4px 10px; }"));
    notice_->setWordWrap(true);
    notice_->hide();
    column->addWidget(notice_);

    // Page order Day, Week, Month must match the CalendarView values: setView and view convert
    // between tab index and view with plain casts.
    views_ = new QStackedWidget;
    dayView_ = new CalendarTimeGrid(core::CalendarView::Day, avatars_, views_);
    weekView_ = new CalendarTimeGrid(core::CalendarView::Week, avatars_, views_);
    monthView_ = new CalendarMonthView(avatars_, views_);
    views_->addWidget(dayView_);
    views_->addWidget(weekView_);
    views_->addWidget(monthView_);
    panel_ = new LoadPanel(views_, area);
    column->addWidget(panel_, 1);
    // A retry repeats the last load with the same filter.
    connect(panel_, &LoadPanel::retryRequested, this, [this] { loadAppointments(lastFilter_); });

    connect(tabs_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);
    // Re-sends the display date so the title is rebuilt for the newly chosen view.
    connect(tabs_, &QTabBar::currentChanged, this,
            [this] { setDisplay(core::dayNumber(display_), display_.hour); });
    for (auto* grid : {dayView_, weekView_}) {
        connect(grid, &CalendarTimeGrid::entryTapped, this, &ScheduleScreen::openDetails);
        // A tap on an empty slot both makes it the display date and opens the booking form for
        // that day and hour.
        connect(grid, &CalendarTimeGrid::slotTapped, this, [this](std::int64_t day, int hour) {
            setDisplay(day, hour);
            openBooking(day, hour);
        });
        connect(grid, &CalendarTimeGrid::selectionMoved, this, &ScheduleScreen::setDisplay);
    }
    connect(monthView_, &CalendarMonthView::daySelected, this,
            [this](std::int64_t day) { setDisplay(day, display_.hour); });
    return area;
}

void ScheduleScreen::setView(core::CalendarView view) {
    tabs_->setCurrentIndex(int(view));
}

core::CalendarView ScheduleScreen::view() const {
    return core::CalendarView(tabs_->currentIndex());
}

void ScheduleScreen::showPeriod(int steps) {
    // Moves by one period of the current view per step, keeping the hour.
    setDisplay(core::stepPeriod(view(), core::dayNumber(display_), steps), display_.hour);
}

void ScheduleScreen::showToday() {
    const core::DateTime now = clock().calendarNow();
    setDisplay(core::dayNumber(now), now.hour);
    // Unlike plain navigation, going to today also scrolls both time grids to the current hour.
    dayView_->scrollToHour(now.hour);
    weekView_->scrollToHour(now.hour);
}

void ScheduleScreen::setDisplay(std::int64_t day, int hour) {
    const core::DateTime date = core::dateOfDay(day);
    display_ = core::atTime(date, hour, 0);
    const std::int64_t today = core::dayNumber(clock().calendarNow());
    for (auto* grid : {dayView_, weekView_}) {
        grid->setToday(today);
        grid->setDisplay(day, hour);
    }
    monthView_->setToday(today);
    monthView_->setDisplay(day);
    title_->setText(QString::fromStdString(core::calendarTitle(view(), day)));
}

void ScheduleScreen::loadAppointments(std::optional<std::int64_t> selectedProfessionalId) {
    // A new ticket is taken on each load. lastFilter_ is recorded even if this load fails, so a
    // retry repeats it.
    const auto ticket = gate_->next();
    lastFilter_ = selectedProfessionalId;
    panel_->showLoading();
    AgendaController::shared(context_)->appointments(
        gate_->bind(ticket, [this, ticket,
                             selectedProfessionalId](core::ApiResult<core::AppointmentList> list) {
            if (!list)
                return loadFailed(list.error());
            // Professionals are asked for only after the appointments arrive; the list is moved
            // into the second callback, so entries are built only when both answers are in.
            loadProfessionals(gate_->bind(
                ticket, [this, list = std::move(*list), selectedProfessionalId](
                            core::ApiResult<std::vector<core::Professional>> professionals) {
                    if (!professionals)
                        return loadFailed(professionals.error());
                    showEntries(list, *professionals, selectedProfessionalId);
                }));
        }));
}

void ScheduleScreen::loadProfessionals(ProfessionalsCallback done) {
    // Once cached, professionals are not fetched again, and `done` runs at once.
    if (professionals_) {
        done(*professionals_);
        return;
    }
    AgendaController::shared(context_)->professionals(
        guarded(this, [this, done = std::move(done)](
                          core::ApiResult<std::vector<core::Professional>> users) mutable {
            // Only the first successful answer fills the cache and the list. A later answer from
            // an overlapping load leaves both alone, and so does not rebuild rows the user is
            // looking at.
            if (users && !professionals_) {
                professionals_ = core::calendarProfessionals(*users);
                fillProfessionalList();
            }
            // A failed answer leaves the cache empty, so the next load asks again.
            if (!users)
                return done(std::unexpected(users.error()));
            done(*professionals_);
        }));
}

void ScheduleScreen::showEntries(const core::AppointmentList& list,
                                 const std::vector<core::Professional>& professionals,
                                 std::optional<std::int64_t> selectedProfessionalId) {
    auto built = core::buildCalendarEntries(list.appointments, professionals,
                                            selectedProfessionalId, clock());
    for (const auto& bad : list.unreadable)
        core::logLine("agenda", "Agendamento " + (bad.id ? std::to_string(*bad.id) : "sem id") +
                                    " não exibido: " + bad.reason);
    for (const auto& bad : built.leftOut)
        core::logLine("agenda", "Agendamento " + (bad.id ? std::to_string(*bad.id) : "sem id") +
                                    " não exibido: " + bad.reason);
    // Both kinds of dropped appointment are counted. With 2 unreadable and 1 left out, the notice
    // reads "3 agendamentos não puderam ser exibidos."; at 0 it is hidden.
    leftOut_ = int(list.unreadable.size() + built.leftOut.size());
    notice_->setText(leftOutNotice(leftOut_));
    notice_->setVisible(leftOut_ > 0);
    // One source shared by all three views, so they always show the same entries.
    source_ = std::make_shared<AppointmentDataSource>(std::move(built.entries));
    dayView_->setDataSource(source_);
    weekView_->setDataSource(source_);
    monthView_->setDataSource(source_);
    panel_->showContent();
    // Takes and clears the flag in one step, so the message appears once per announced reload.
    if (std::exchange(announceReload_, false))
        context_.navigator.showMessage(updatedText());
}

void ScheduleScreen::loadFailed(const core::ApiError& error) {
    core::logLine("agenda", "Erro ao carregar os compromissos da API: " + error.describe());
    // The failure panel offers a retry, which reloads with lastFilter_.
    panel_->showFailure(QStringLiteral("Não foi possível carregar a agenda. Verifique a conexão e "
                                       "tente novamente."));
}

void ScheduleScreen::fillProfessionalList() {
    // Rebuilt from scratch, one row per cached professional in the same order. The code elsewhere
    // relies on row equalling index.
    list_->clear();
    for (const auto& professional : *professionals_) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(professional.name.value_or("")), list_);
        // Width 0 leaves the width to the list; height is the 32-pixel avatar plus 12, that is 44.
        item->setSizeHint(QSize(0, kListAvatar + 12));
    }
    refreshProfessionalLook();
}

void ScheduleScreen::refreshProfessionalLook() {
    if (!professionals_)
        return;
    // The screen's ratio keeps avatars sharp; round keeps a copy per ratio.
    const qreal ratio = devicePixelRatioF();
    for (int row = 0; row < list_->count(); ++row) {
        const auto& professional = (*professionals_)[std::size_t(row)];
        const QString url = QString::fromStdString(professional.avatarUrl.value_or(""));
        auto* item = list_->item(row);
        item->setIcon(QIcon(avatars_->round(url, kListAvatar, ratio)));
        // The chosen professional's row is drawn in the disabled colour; every other row uses the
        // strong text colour.
        item->setForeground(row == selectedRow_ ? theme::disabled : theme::strongText);
    }
}

void ScheduleScreen::chooseProfessional(int row) {
    // Ignores rows outside the cached list and taps made before professionals have loaded.
    if (!professionals_ || row < 0 || row >= int(professionals_->size()))
        return;
    selectedRow_ = row;
    refreshProfessionalLook();
    // Loads only this professional's appointments; the id also becomes lastFilter_ for retries and
    // reloads.
    loadAppointments((*professionals_)[std::size_t(row)].id);
}

std::optional<std::int64_t> ScheduleScreen::selectedProfessionalId() const {
    if (!professionals_ || selectedRow_ < 0)
        return std::nullopt;
    return (*professionals_)[std::size_t(selectedRow_)].id;
}

void ScheduleScreen::openDetails(const QString& id) {
    bool ok = false;
    const qlonglong appointmentId = id.toLongLong(&ok);
    // Entry ids that are not numeric are ignored.
    if (!ok)
        return; // an appointment without an id cannot be asked for
    context_.navigator.push(new AppointmentDetailsDialog(context_, appointmentId));
}

void ScheduleScreen::openBooking(std::int64_t day, int hour) {
    // The form opens on the tapped day at the tapped hour, minute 0.
    context_.navigator.push(
        new AppointmentFormDialog(context_, core::atTime(core::dateOfDay(day), hour, 0)));
}

} // namespace pdv::app
