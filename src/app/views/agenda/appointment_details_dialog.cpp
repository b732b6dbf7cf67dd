/*
 * Shows one appointment by id. load() fetches the whole appointment list, picks the entry with
 * that id, then fetches the professionals, which are kept in professionals_ behind an extra
 * "Indiferente" entry. Only then does it build the label/value rows and the action buttons. The
 * service name arrives later from its own request and is written into the row kept for it. The
 * actions offered depend on whether the appointment is confirmed, and each status change sends
 * back the stored fields with a new status and closes the dialog at once. CancelAppointmentDialog
 * is the OK/CANCELAR question shown before a cancellation.
 */
#include "app/views/agenda/appointment_details_dialog.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/controllers/agenda_controller.h"
#include "app/controllers/controller_registry.h"
#include "app/controllers/payment_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/agenda/appointment_form_dialog.h"
#include "app/views/agenda/appointment_history_dialog.h"
#include "app/views/agenda/calendar_paint.h"
#include "core/agenda/agenda_clock.h"
#include "core/agenda/appointment_sale.h"
#include "core/agenda/appointment_status.h"
#include "core/log.h"
#include "core/text/date_text.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// An absent value shows as an empty string.
QString detailText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

// Accent buttons keep the colour their "text" role gives them. Any other colour is also set as the
// text colour, so the label matches its icon.
QPushButton* actionButton(const QString& label, Icon icon, const QColor& colour, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setProperty("role", "text");
    button->setIcon(icons::icon(icon, colour, 20));
    button->setCursor(Qt::PointingHandCursor);
    if (colour != theme::accent)
        button->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return button;
}

// The stored times as date-time values, without any shift: the backend gets back what it sent.
std::optional<core::DateTime> storedTime(const std::optional<std::string>& text) {
    // An absent text is read as an empty string, and changeStatus refuses to send when either time
    // does not read.
    return core::readIso8601(text.value_or(""));
}

} // namespace

// Two gates keep the detail load and the history request apart, so opening the history never
// touches load()'s tickets. load() runs last, once the panel it drives exists.
AppointmentDetailsDialog::AppointmentDetailsDialog(AppContext& context, std::int64_t appointmentId,
                                                   QWidget* parent)
    : Dialog(parent), context_(context), appointmentId_(appointmentId),
      controller_(AgendaController::shared(context)), gate_(new RequestGate(this)),
      historyGate_(new RequestGate(this)), content_(new QWidget), rows_(new QGridLayout(content_)),
      actions_(new QHBoxLayout) {
    setMinimumWidth(520);
    setMaximumWidth(720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 16, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Detalhes do Compromisso"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    rows_->setContentsMargins(4, 4, 4, 4);
    rows_->setHorizontalSpacing(16);
    rows_->setVerticalSpacing(8);
    // The value column takes the spare width, while labels stay as narrow as their text.
    rows_->setColumnStretch(1, 1);
    panel_ = new LoadPanel(content_, this);
    panel_->setMinimumHeight(300);
    layout->addWidget(panel_, 1);
    // Retry starts the whole load again from the appointment list.
    connect(panel_, &LoadPanel::retryRequested, this, &AppointmentDetailsDialog::load);

    actions_->setSpacing(4);
    actions_->addStretch(1);
    layout->addLayout(actions_);
    load();
}

void AppointmentDetailsDialog::load() {
    // Each load takes a new ticket. Both the list callback and the nested professionals callback
    // are bound to it, so the two steps of one load share a ticket.
    const auto ticket = gate_->next();
    panel_->showLoading();
    controller_->appointments(gate_->bind(ticket, [this, ticket](
                                                      core::ApiResult<core::AppointmentList> list) {
        if (!list) {
            core::logLine("agenda", "details: appointments not loaded: " + list.error().describe());
            return panel_->showFailure(QStringLiteral(
                "Não foi possível carregar o agendamento. Verifique a conexão e tente "
                "novamente."));
        }
        // An answer without appointmentId_ is shown as a failure the user can retry, not as an
        // empty dialog.
        const auto found =
            std::ranges::find(list->appointments, appointmentId_, &core::Appointment::id);
        if (found == list->appointments.end())
            return panel_->showFailure(QStringLiteral(
                "Agendamento não encontrado. Ele pode ter sido excluído ou não pôde ser "
                "lido; atualize a agenda."));
        // The copy kept here is what the rows, the action buttons and every status change read
        // from.
        appointment_ = *found;
        loadProfessionals(gate_->bind(
            ticket, [this](core::ApiResult<std::vector<core::Professional>> professionals) {
                if (!professionals) {
                    core::logLine("agenda", "details: professionals not loaded: " +
                                                professionals.error().describe());
                    // reject() can end this dialog, so the navigator is taken from context_
                    // beforehand and checked through QPointer before the error is shown on it.
                    QPointer<Navigator> navigator(&context_.navigator);
                    reject();
                    if (navigator)
                        showErrorDialog(*navigator, professionalsErrorText());
                    return;
                }
                showAppointment();
            }));
    }));
}

// A cached list answers at once. Otherwise the list is fetched, stored and then passed on. A
// failure goes to done unchanged and caches nothing, so a later call asks again.
void AppointmentDetailsDialog::loadProfessionals(ProfessionalsCallback done) {
    if (professionals_)
        return done(*professionals_);
    controller_->professionals(guarded(
        this,
        [this, done = std::move(done)](core::ApiResult<std::vector<core::Professional>> users) {
            if (!users)
                return done(std::unexpected(users.error()));
            std::vector<core::Professional> list;
            // The extra "Indiferente" entry comes first, ahead of the backend's list, and is part
            // of the list newSale hands on.
            list.push_back(core::Professional{.name = "Indiferente"});
            list.insert(list.end(), users->begin(), users->end());
            professionals_ = std::move(list);
            done(*professionals_);
        }));
}

// A linear search of the cached list where the first match wins. It gives "N/A" both before the
// list is loaded and when no professional has the id.
QString AppointmentDetailsDialog::professionalName(const std::optional<std::int64_t>& id) const {
    if (professionals_) {
        for (const auto& professional : *professionals_) {
            if (professional.id == id)
                return detailText(professional.name);
        }
    }
    return QStringLiteral("N/A");
}

// Each call appends a row at rowCount(). The bold label is top-aligned so it lines up with the
// first line of a value that wraps.
void AppointmentDetailsDialog::addRow(const QString& label, QWidget* value) {
    const int row = rows_->rowCount();
    auto* name = new QLabel(label, content_);
    name->setStyleSheet(QStringLiteral("font-weight: bold;"));
    rows_->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignTop);
    rows_->addWidget(value, row, 1);
}

// Values are plain, selectable text, so data containing markup is never rendered as rich text.
// Each label is recorded in values_ so valueOf and the service row can find its QLabel later.
void AppointmentDetailsDialog::addRow(const QString& label, const QString& value) {
    auto* shown = new QLabel(value, content_);
    shown->setWordWrap(true);
    shown->setTextFormat(Qt::PlainText);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_.insert(label, shown);
    addRow(label, shown);
}

// The Status row holds a badge widget rather than a recorded QLabel, so its text is read from
// badge_.
QString AppointmentDetailsDialog::valueOf(const QString& label) const {
    if (label == QStringLiteral("Status"))
        return badge_ ? badge_->text() : QString();
    const auto* value = values_.value(label);
    return value ? value->text() : QString();
}

void AppointmentDetailsDialog::showAppointment() {
    const auto& a = *appointment_;
    // The badge's look depends on the status and on whether the start, read with the local UTC
    // offset, already lies before now.
    const auto clock = core::AgendaClock{QDateTime::currentSecsSinceEpoch(),
                                         QDateTime::currentDateTime().offsetFromUtc()};
    const auto startInstant = core::instantOf(a.startedAt.value_or(""), clock.localOffsetSeconds);
    const auto look =
        core::appointmentLook(a.status, startInstant && *startInstant < clock.nowUtcSeconds);

    addRow(QStringLiteral("Cliente"), detailText(a.customerName));
    addRow(QStringLiteral("Telefone"), detailText(a.customerPhone));
    addRow(QStringLiteral("E-mail"), detailText(a.customerEmail));
    const auto badgeText = core::badgeText(look);
    badge_ = new QLabel(QString::fromUtf8(badgeText.data(), qsizetype(badgeText.size())), content_);
    badge_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 6px; "
                                         "padding: 3px 10px; font-weight: bold;")
                              .arg(calendar_look::stateColour(look).name(), theme::onFill.name()));
    auto* badgeRow = new QWidget(content_);
    auto* badgeLayout = new QHBoxLayout(badgeRow);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(badge_);
    badgeLayout->addStretch(1);
    addRow(QStringLiteral("Status"), badgeRow);
    addRow(QStringLiteral("Profissional"), professionalName(a.professionalId));
    // The service name is not known yet, so the row gets a placeholder and its label is kept in
    // service_ for getServiceName.
    addRow(QStringLiteral("Serviço"), QStringLiteral("Carregando…"));
    service_ = values_.value(QStringLiteral("Serviço"));
    const auto start = core::calendarTimeOf(a.startedAt.value_or(""));
    const auto end = core::calendarTimeOf(a.endedAt.value_or(""));
    addRow(QStringLiteral("Horário Agendado"),
           QStringLiteral("%1 - %2").arg(
               start ? QString::fromStdString(core::dateTimeText(*start)) : QStringLiteral("-"),
               end ? QString::fromStdString(core::timeText(*end)) : QStringLiteral("-")));
    addRow(QStringLiteral("Observações"),
           a.note && !a.note->empty() ? detailText(a.note) : QStringLiteral("-"));
    addRow(QStringLiteral("Criado por"), professionalName(a.createdById));
    addRow(QStringLiteral("Criado em"), QString::fromStdString(core::dateTimeText(a.createdAt)));
    // An empty stretching row after the last one keeps the rows at the top of the panel.
    rows_->setRowStretch(rows_->rowCount(), 1);
    panel_->showContent();
    // The actions and the service lookup come after showContent, so the rows are visible while the
    // service request is pending.
    buildActions();
    getServiceName(a.serviceId);
}

// Every outcome ends as text in the service row. A missing service id gives N/A with no request
// made. A failed list, or one without the id, gives an error line. Otherwise the row shows the
// service's name, or N/A when it has none.
void AppointmentDetailsDialog::getServiceName(std::optional<std::int64_t> serviceId) {
    if (!serviceId) {
        service_->setText(QStringLiteral("N/A"));
        return;
    }
    controller_->services(
        guarded(this, [this, id = *serviceId](core::ApiResult<std::vector<core::Service>> list) {
            if (!list) {
                core::logLine("agenda", "details: services not loaded: " + list.error().describe());
                service_->setText(QStringLiteral("Error: não foi possível carregar os serviços"));
                return;
            }
            const auto found = std::ranges::find(*list, id, &core::Service::id);
            if (found == list->end()) {
                service_->setText(QStringLiteral("Error: serviço %1 não encontrado").arg(id));
                return;
            }
            service_->setText(found->name ? detailText(found->name) : QStringLiteral("N/A"));
        }));
}

void AppointmentDetailsDialog::buildActions() {
    const bool confirmed = core::isConfirmed(appointment_->status);
    // add takes either a member function pointer or a lambda, which connect accepts alike, and
    // records the button in buttons_ for action() and actionButtons().
    const auto add = [this](QPushButton* button, auto action) {
        actions_->addWidget(button);
        buttons_.append(button);
        connect(button, &QPushButton::clicked, this, action);
    };
    // HISTÓRICO is always added first, so it is the button that becomes the focus proxy below.
    add(actionButton(QStringLiteral("HISTÓRICO"), Icon::History, theme::accent, this),
        &AppointmentDetailsDialog::openHistory);
    // A confirmed appointment can only start a sale or be reopened as SCHEDULED. Any other status
    // can be edited, confirmed or cancelled.
    if (confirmed) {
        add(actionButton(QStringLiteral("CRIAR NOVA VENDA"), Icon::Add, theme::accent, this),
            &AppointmentDetailsDialog::newSale);
        add(actionButton(QStringLiteral("REABRIR"), Icon::Undo, theme::accent, this),
            [this] { changeStatus("SCHEDULED"); });
    } else {
        add(actionButton(QStringLiteral("EDITAR"), Icon::Edit, theme::accent, this),
            &AppointmentDetailsDialog::openEdit);
        add(actionButton(QStringLiteral("CONFIRMAR"), Icon::CheckCircle, theme::success, this),
            [this] { changeStatus("CONFIRMED"); });
        add(actionButton(QStringLiteral("EXCLUIR"), Icon::Close, theme::danger, this),
            &AppointmentDetailsDialog::confirmCancel);
    }
    if (!buttons_.isEmpty())
        setFocusProxy(buttons_.front());
}

QList<QPushButton*> AppointmentDetailsDialog::actionButtons() const {
    return buttons_;
}

// Buttons are found by their visible text, first match. It returns nullptr when no button carries
// the label, so callers check before use.
QPushButton* AppointmentDetailsDialog::action(const QString& label) const {
    for (auto* button : buttons_) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// All stored fields go back unchanged and only the status is new. For that reason an appointment
// missing its id, professional or service, or a readable start or end, is refused with a warning.
void AppointmentDetailsDialog::changeStatus(const std::string& status) {
    const auto& a = *appointment_;
    const auto start = storedTime(a.startedAt);
    const auto end = storedTime(a.endedAt);
    if (!a.id || !a.professionalId || !a.serviceId || !start || !end) {
        // Nothing to send back as stored; editing can set the missing values.
        showWarning(context_.navigator,
                    QStringLiteral("Este agendamento está incompleto (profissional, serviço ou "
                                   "horário) e não pode ser alterado assim."));
        return;
    }
    controller_->updateAppointment(QString::number(*a.id),
                                   {.professionalId = *a.professionalId,
                                    .note = a.note.value_or(""),
                                    .customerId = a.customerId,
                                    .serviceId = *a.serviceId,
                                    .start = *start,
                                    .end = *end},
                                   status);
    reject(); // closes at once; the controller tells how it went
}

void AppointmentDetailsDialog::openHistory() {
    // tryBegin gives no ticket while a history request is still open. The button stays disabled
    // until the answer comes back.
    const auto ticket = historyGate_->tryBegin();
    if (!ticket)
        return; // already on its way
    if (auto* history = action(QStringLiteral("HISTÓRICO")))
        history->setEnabled(false);
    controller_->history(
        appointmentId_,
        historyGate_->bind(*ticket, [this](core::ApiResult<std::vector<core::Appointment>> list) {
            // The button is enabled again before the result is checked, so a failure leaves it
            // usable for another try.
            if (auto* history = action(QStringLiteral("HISTÓRICO")))
                history->setEnabled(true);
            if (!list) {
                core::logLine("agenda", "history not loaded: " + list.error().describe());
                showErrorDialog(context_.navigator,
                                QStringLiteral("Não foi possível carregar o histórico."));
                return;
            }
            context_.navigator.push(new AppointmentHistoryDialog(*list));
        }));
}

void AppointmentDetailsDialog::openEdit() {
    const auto& a = *appointment_;
    // The form opens on the times the calendar shows (stored minus three hours); an unreadable
    // start opens it on the current hour, and the form asks for the date and time.
    auto start = core::calendarTimeOf(a.startedAt.value_or(""));
    if (!start) {
        const auto now = core::AgendaClock{QDateTime::currentSecsSinceEpoch(), 0}.calendarNow();
        // Falls back to the whole current hour, so at 14:37 the form opens at 14:00.
        start = core::atTime(now, now.hour, 0);
    }
    context_.navigator.push(new AppointmentFormDialog(context_, *start, a));
}

void AppointmentDetailsDialog::confirmCancel() {
    // The callback runs later from the question dialog, when this one may be gone. self is checked
    // again after changeStatus because its reject() can end this dialog before rejectDialogs
    // closes the rest.
    QPointer<AppointmentDetailsDialog> self(this);
    context_.navigator.push(new CancelAppointmentDialog([self] {
        if (self)
            self->changeStatus("CANCELED");
        if (self)
            self->context_.navigator.rejectDialogs();
    }));
}

void AppointmentDetailsDialog::newSale() {
    // The new sale screen starts with the appointment's customer, professional and service.
    PaymentController::shared(context_)->startFromAppointment(core::appointmentSale(
        *appointment_, professionals_.value_or(std::vector<core::Professional>{})));
    // The navigator reference is taken before reject(), so nothing is read through this once the
    // dialog has been rejected.
    auto& navigator = context_.navigator;
    reject();
    navigator.open(Route::home(core::ShellPosition::NewSale), History::Keep);
}

// OK accepts first and then runs the callback, so this question is closed before the status change
// starts. CANCELAR only rejects, and the callback never runs.
CancelAppointmentDialog::CancelAppointmentDialog(std::function<void()> confirmed, QWidget* parent)
    : Dialog(parent), ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("CANCELAR"), this)) {
    setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::Help, theme::accent, 64, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* question = new QLabel(QStringLiteral("Deseja excluir o agendamento?"), this);
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    question->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    layout->addWidget(question);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_->setProperty("role", "text");
    ok_->setProperty("role", "primary");
    ok_->setDefault(true);
    for (auto* button : {cancel_, ok_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    layout->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this, confirmed = std::move(confirmed)] {
        accept();
        if (confirmed)
            confirmed();
    });
    // The focus starts on the highlighted default, so Enter confirms what the dialog shows.
    setFocusProxy(ok_);
}

// A 1280 px window makes the dialog 384 px wide. In a 900 px window 3/10 would be 270, so the 320
// px floor applies.
void CancelAppointmentDialog::showEvent(QShowEvent* event) {
    // Three tenths of the window wide.
    if (window())
        setFixedWidth(qMax(320, window()->width() * 3 / 10));
    Dialog::showEvent(event);
}

} // namespace pdv::app
