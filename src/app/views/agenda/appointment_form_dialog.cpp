/*
 * Builds the booking form and sends it. The constructor lays out the widgets, seeds the customer,
 * notes and wanted professional and service from the model, fills both drop-downs at once (only
 * their "none" items while the lists are empty), and only then requests professionals and
 * services; each answer stores its list and refills its drop-down, reselecting the wanted id. The
 * date, time and duration fields write each pick into `schedule_`, and `refreshTimes` redraws the
 * end time and the time problems from it. `submit` checks the values, takes a ticket from
 * `sending_` so that only one send runs at a time, and on acceptance asks the navigator to close
 * its dialogs.
 */
#include "app/views/agenda/appointment_form_dialog.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/controllers/agenda_controller.h"
#include "app/controllers/controller_registry.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/agenda/booking_fields.h"
#include "app/views/customers/customer_picker.h"
#include "core/agenda/calendar_entries.h"
#include "core/log.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Item data of each drop-down's first ("none") item; `idOf` reads it as no id, and it never parses
// as a number.
const QString kNone = QStringLiteral("none");

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

QLabel* problemLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(theme::sheet("color: {danger};"));
    label->hide();
    return label;
}

QDate qDate(const core::DateTime& value) {
    return {value.year, value.month, value.day};
}

// Gives no id when nothing is selected (index -1), when the "none" item is selected, or when the
// item data is not an integer; an item whose data is "42" gives 42.
std::optional<std::int64_t> idOf(const QComboBox* box) {
    const QString value = box->currentData().toString();
    if (box->currentIndex() < 0 || value == kNone)
        return std::nullopt;
    bool ok = false;
    const qlonglong id = value.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(id) : std::nullopt;
}

constexpr std::int64_t kNoId = -1;

struct Choice {
    std::int64_t id;
    QString name;
};

// Fills a drop-down: the "none" item first, then one item per choice (value: the id as text), and
// selects `wanted` (kNoId or an id not among them: the "none" item).
void fillChoices(QComboBox* box, const QString& none, const std::vector<Choice>& choices,
                 std::int64_t wanted) {
    // Clearing and refilling emit `currentIndexChanged`, and the handlers connected in the
    // constructor would then overwrite the wanted id with a passing selection (clear gives index
    // -1, so kNoId), losing the operator's or the model's choice.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(none, kNone);
    for (const auto& choice : choices)
        box->addItem(choice.name, QString::number(choice.id));
    // With `wanted` 7 and choices {3, 7}, `findData("7")` returns 2, because the "none" item sits
    // at index 0, so item 2 is selected; with `wanted` 9, `findData` returns -1 and index 0 is
    // selected.
    const int index = wanted == kNoId ? -1 : box->findData(QString::number(wanted));
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// `schedule_` reads `model_` in the initialiser list, which works because `model_` is declared,
// and so moved in, before `schedule_`; when editing, the schedule starts from the model's stored
// start and end, otherwise only from `start`.
AppointmentFormDialog::AppointmentFormDialog(AppContext& context, const core::DateTime& start,
                                             std::optional<core::Appointment> model,
                                             QWidget* parent)
    : Dialog(parent), context_(context), model_(std::move(model)),
      controller_(AgendaController::shared(context)), sending_(new RequestGate(this)),
      schedule_(model_ ? core::BookingSchedule::forEdit(start, model_->startedAt, model_->endedAt)
                       : core::BookingSchedule::forNew(start)) {
    setMinimumWidth(560);
    setMaximumWidth(720);
    setDismissible(false); // a click beside the form never throws away what was typed
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(8);
    auto* title = new QLabel(isEditing() ? QStringLiteral("Editar Agendamento")
                                         : QStringLiteral("Novo Agendamento"),
                             this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // Customer.
    layout->addWidget(sectionLabel(QStringLiteral("Cliente:"), this));
    auto* customerRow = new QHBoxLayout;
    customer_ = new QLineEdit(this);
    customer_->setReadOnly(true);
    customer_->setMinimumHeight(38);
    customer_->setPlaceholderText(QStringLiteral("Nenhum cliente"));
    customerButton_ = new QToolButton(this);
    customerButton_->setProperty("role", "icon");
    customerButton_->setIcon(icons::icon(Icon::Search, theme::primary, 24));
    customerButton_->setIconSize(QSize(24, 24));
    customerButton_->setFixedSize(38, 38);
    customerButton_->setToolTip(QStringLiteral("Buscar cliente"));
    customerRow->addWidget(customer_, 1);
    customerRow->addWidget(customerButton_);
    layout->addLayout(customerRow);
    connect(customerButton_, &QToolButton::clicked, this,
            &AppointmentFormDialog::openCustomerPicker);
    // The customer id is copied even when the name is missing; the field then stays empty and
    // shows its placeholder.
    if (model_) {
        customerId_ = model_->customerId;
        customer_->setText(QString::fromStdString(model_->customerName.value_or("")));
    }

    // Professional and service.
    layout->addWidget(sectionLabel(QStringLiteral("Profissional:"), this));
    professional_ = new QComboBox(this);
    professional_->setPlaceholderText(QStringLiteral("Profissional"));
    professional_->setMinimumHeight(38);
    layout->addWidget(professional_);
    professionalProblem_ = problemLabel(this);
    layout->addWidget(professionalProblem_);
    // Activating a link in the problem text reloads the list, so a failed load can be retried
    // without reopening the form.
    connect(professionalProblem_, &QLabel::linkActivated, this,
            &AppointmentFormDialog::loadProfessionals);
    layout->addWidget(sectionLabel(QStringLiteral("Serviço:"), this));
    service_ = new QComboBox(this);
    service_->setPlaceholderText(QStringLiteral("Serviço"));
    service_->setMinimumHeight(38);
    layout->addWidget(service_);
    serviceProblem_ = problemLabel(this);
    layout->addWidget(serviceProblem_);
    connect(serviceProblem_, &QLabel::linkActivated, this, &AppointmentFormDialog::loadServices);
    // The wanted ids are set before the first fill; since the lists are still empty, that fill
    // selects "none" but leaves these ids in place for when the lists arrive.
    if (model_) {
        wantedProfessional_ = model_->professionalId.value_or(kNoId);
        wantedService_ = model_->serviceId.value_or(kNoId);
    }
    fillProfessionals();
    fillServices();
    // Connected only after the first fill, so from here on each pick by the operator becomes the
    // wanted id, and a later refill (after a retry, for instance) selects it again.
    connect(professional_, &QComboBox::currentIndexChanged, this,
            [this] { wantedProfessional_ = idOf(professional_).value_or(kNoId); });
    connect(service_, &QComboBox::currentIndexChanged, this,
            [this] { wantedService_ = idOf(service_).value_or(kNoId); });

    // Date, time, duration and end.
    const core::DateTime& first = schedule_.start();
    layout->addWidget(sectionLabel(QStringLiteral("Data / Hora"), this));
    auto* when = new QHBoxLayout;
    when->setSpacing(12);
    // Every date, time or duration pick goes into `schedule_` first, and `refreshTimes` then shows
    // the end time and problems computed from it.
    date_ = new agenda::BookingDateField(context_.navigator, qDate(first), [this](QDate date) {
        schedule_.pickDate(date.year(), date.month(), date.day());
        refreshTimes();
    });
    time_ = new agenda::BookingTimeField(context_.navigator, QTime(first.hour, first.minute),
                                         [this](QTime time) {
                                             schedule_.pickTime({time.hour(), time.minute()});
                                             refreshTimes();
                                         });
    when->addWidget(date_, 1);
    when->addWidget(time_, 1);
    layout->addLayout(when);
    layout->addWidget(sectionLabel(QStringLiteral("Duração"), this));
    auto* length = new QHBoxLayout;
    length->setSpacing(12);
    duration_ = new agenda::BookingDurationField(schedule_.durationMinutes(), [this](int minutes) {
        schedule_.pickDuration(minutes);
        refreshTimes();
    });
    auto* endColumn = new QVBoxLayout;
    endColumn->setSpacing(4);
    auto* endLabel = new QLabel(QStringLiteral("Horário de Encerramento"), this);
    endLabel->setProperty("role", "muted");
    endTime_ = new QLineEdit(this);
    endTime_->setReadOnly(true);
    // Read-only and skipped by Tab: it only shows the end that `schedule_` derives.
    endTime_->setFocusPolicy(Qt::NoFocus);
    endTime_->setMinimumHeight(38);
    endTime_->addAction(icons::icon(Icon::Schedule, theme::mutedText, 20),
                        QLineEdit::LeadingPosition);
    endColumn->addWidget(endLabel);
    endColumn->addWidget(endTime_);
    length->addWidget(duration_, 1);
    length->addLayout(endColumn, 1);
    layout->addLayout(length);
    timesProblem_ = problemLabel(this);
    layout->addWidget(timesProblem_);

    // Notes.
    layout->addWidget(sectionLabel(QStringLiteral("Observações:"), this));
    notes_ = new QPlainTextEdit(this);
    notes_->setPlaceholderText(QStringLiteral("Observações"));
    // Lets Tab move on to the next widget instead of typing a tab into the notes.
    notes_->setTabChangesFocus(true);
    notes_->setFixedHeight(72);
    notes_->setStyleSheet(theme::sheet("QPlainTextEdit { border: 1px solid {pickerBorder}; "
                                       "border-radius: 6px; padding: 4px; background: {surface}; }"
                                       "QPlainTextEdit:focus { border: 2px solid {accent}; }"));
    if (model_)
        notes_->setPlainText(QString::fromStdString(model_->note.value_or("")));
    layout->addWidget(notes_);

    // Actions.
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("CANCELAR"), this);
    cancel_->setProperty("role", "text");
    submit_ =
        new QPushButton(isEditing() ? QStringLiteral("EDITAR") : QStringLiteral("CRIAR"), this);
    submit_->setProperty("role", "primary");
    submit_->setToolTip(QStringLiteral("Ctrl+Enter"));
    for (auto* button : {cancel_, submit_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    layout->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(submit_, &QPushButton::clicked, this, &AppointmentFormDialog::submit);
    // Each change of the gate's busy state enables or disables the buttons through `setBusy`.
    connect(sending_, &RequestGate::busyChanged, this, &AppointmentFormDialog::setBusy);

    // Run once before any pick, so the end time and any unreadable stored start or end show as
    // soon as the form opens.
    refreshTimes();
    setFocusProxy(professional_);
    // The loads start last, after every widget exists, because their answers call
    // `fillProfessionals` and `fillServices`, which touch the drop-downs and problem labels.
    loadProfessionals();
    loadServices();
}

void AppointmentFormDialog::loadProfessionals() {
    // Hidden before each request, so a retry clears the last failure until its own answer arrives.
    professionalProblem_->hide();
    controller_->professionals(
        guarded(this, [this](core::ApiResult<std::vector<core::Professional>> users) {
            // Set again on each answer, so a successful retry hides the problem; on failure
            // `professionals_` keeps the last list it loaded.
            professionalsFailed_ = !users;
            if (users) {
                professionals_ = std::move(*users);
            } else {
                core::logLine("agenda",
                              "form: professionals not loaded: " + users.error().describe());
            }
            fillProfessionals();
        }));
}

void AppointmentFormDialog::loadServices() {
    serviceProblem_->hide();
    controller_->services(guarded(this, [this](core::ApiResult<std::vector<core::Service>> list) {
        servicesFailed_ = !list;
        if (list) {
            services_ = std::move(*list);
        } else {
            core::logLine("agenda", "form: services not loaded: " + list.error().describe());
        }
        fillServices();
    }));
}

void AppointmentFormDialog::fillProfessionals() {
    std::vector<Choice> choices;
    for (const auto& user : core::bookableProfessionals(professionals_))
        choices.push_back({*user.id, QString::fromStdString(user.name.value_or(""))});
    // The operator's choice, or the edited appointment's professional until the list arrives.
    fillChoices(professional_, QStringLiteral("Selecionar o profissional"), choices,
                wantedProfessional_);
    // The problem text is set on every fill, but whether it shows depends only on the last load's
    // outcome.
    kit::setRetryProblem(professionalProblem_,
                         QStringLiteral("Não foi possível carregar os profissionais."));
    professionalProblem_->setVisible(professionalsFailed_);
}

void AppointmentFormDialog::fillServices() {
    std::vector<Choice> choices;
    // Services without an id are left out of the list, since no item value could be built for
    // them.
    for (const auto& service : services_) {
        if (service.id)
            choices.push_back({*service.id, QString::fromStdString(service.name.value_or(""))});
    }
    fillChoices(service_, QStringLiteral("Selecionar o Serviço"), choices, wantedService_);
    kit::setRetryProblem(serviceProblem_, QStringLiteral("Não foi possível carregar os serviços."));
    serviceProblem_->setVisible(servicesFailed_);
}

std::optional<std::int64_t> AppointmentFormDialog::professionalId() const {
    return idOf(professional_);
}

std::optional<std::int64_t> AppointmentFormDialog::serviceId() const {
    return idOf(service_);
}

void AppointmentFormDialog::refreshTimes() {
    // The end time text comes straight from `schedule_`; the two problems appear only when a
    // stored start or end could not be read, and they are joined on separate lines.
    endTime_->setText(QString::fromStdString(schedule_.endTimeText()));
    QStringList problems;
    if (!schedule_.startKnown())
        problems << QStringLiteral("O início gravado deste agendamento não pôde ser lido: escolha "
                                   "a data e o horário.");
    if (!schedule_.endKnown())
        problems << QStringLiteral(
            "O fim gravado deste agendamento não pôde ser lido: escolha a duração.");
    timesProblem_->setText(problems.join(QLatin1Char('\n')));
    timesProblem_->setVisible(!problems.isEmpty());
}

void AppointmentFormDialog::handleSelectedCustomer(std::optional<std::int64_t> id,
                                                   const QString& name) {
    customerId_ = id;
    customer_->setText(name);
}

void AppointmentFormDialog::openCustomerPicker() {
    // The picker is pushed onto the navigator; the customer it returns is taken with its short
    // name as the text shown.
    context_.navigator.push(new CustomerPicker(
        context_, guarded(this, [this](const core::Customer& customer) {
            handleSelectedCustomer(customer.id,
                                   QString::fromStdString(customer.shortName.value_or("")));
        })));
}

void AppointmentFormDialog::keyPressEvent(QKeyEvent* event) {
    // While a send is pending, Escape is swallowed, and `setBusy` has already disabled "CANCELAR",
    // so the form cannot close before the answer arrives.
    if (event->key() == Qt::Key_Escape && sending_->isBusy())
        return; // the answer is on its way: the form waits for it, as "CANCELAR" does
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl+Enter goes through the same `submit` as the button, which ignores it while a send
        // is pending.
        submit();
        return;
    }
    Dialog::keyPressEvent(event);
}

// Both buttons are disabled while sending, which blocks a second send and a close; the label
// returns to "EDITAR" or "CRIAR" to match the mode.
void AppointmentFormDialog::setBusy(bool busy) {
    submit_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    submit_->setText(busy ? QStringLiteral("Enviando…")
                          : (isEditing() ? QStringLiteral("EDITAR") : QStringLiteral("CRIAR")));
}

void AppointmentFormDialog::submit() {
    if (sending_->isBusy())
        return;
    const auto professional = professionalId();
    const auto service = serviceId();
    // A problem found here is only shown as a warning, and no request is made; `*professional` and
    // `*service` are read below only once this check has returned no problem.
    if (const auto problem = core::bookingProblem(professional, service, schedule_)) {
        showWarning(context_.navigator,
                    QString::fromUtf8(problem->data(), qsizetype(problem->size())));
        return;
    }
    // `tryBegin` may give no ticket even after the busy check; the click is then dropped without a
    // message.
    const auto ticket = sending_->tryBegin();
    if (!ticket)
        return;
    const AgendaController::Fields fields{.professionalId = *professional,
                                          .note = notes_->toPlainText().toStdString(),
                                          .customerId = customerId_,
                                          .serviceId = *service,
                                          .start = schedule_.start(),
                                          .end = schedule_.end()};
    // The form waits for the answer: it closes only once the backend accepted, and keeps every
    // value on a refusal.
    QPointer<Navigator> navigator(&context_.navigator);
    // The navigator is held through a `QPointer`, so if it is gone by the time the answer arrives,
    // acceptance closes nothing.
    auto done = sending_->bind(*ticket, [navigator](bool accepted) {
        if (accepted && navigator)
            navigator->rejectDialogs();
    });
    // An edit sends the model's id as text, or an empty string when the model has no id, and
    // always sends the status "SCHEDULED"; a new appointment goes through `create`.
    if (isEditing())
        controller_->updateAppointment(model_->id ? QString::number(*model_->id) : QString(),
                                       fields, "SCHEDULED", std::move(done));
    else
        controller_->create(fields, std::move(done));
}

} // namespace pdv::app
