/*
 * Runs the form for creating or editing a customer. The constructor creates every input and lays
 * them out through buildLayout and addField, which record one FieldBox per CustomerField in
 * fields_. It then wires the signals, starts loading the states and channels, and fills the values
 * from the customer if one was given. Drop-down choices are kept in their own *Value_ strings
 * instead of being read from the combos, so a value can be held before its list arrives and shown
 * once the list is filled. send checks the values through core::customerRequest and then either
 * shows per-field problems or sends a create or an update. Five RequestGates keep the save, the
 * postal lookup and each list load apart.
 */
#include "app/views/customers/customer_form_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/date_picker_dialog.h"
#include "app/components/dialog_parts.h"
#include "app/components/function_keys.h"
#include "app/components/initial_focus.h"
#include "app/components/masked_line_edit.h"
#include "app/controllers/customers_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/platform/qt_text.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "core/customers/input_mask.h"
#include "core/customers/postal_fill.h"
#include "core/log.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pdv::app {

namespace {

using core::CustomerField;

// Shorthand for the QString to std::string conversion used for every form value.
std::string std8(const QString& text) {
    return text.toStdString();
}

// Turns an id into decimal text, the data each drop-down item carries. An absent id gives an empty
// QString, which the combos treat as no choice.
QString idText(const std::optional<std::int64_t>& id) {
    return id ? QString::number(*id) : QString();
}

QLineEdit* textField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMinimumHeight(36);
    return field;
}

QComboBox* dropDown(const QString& hint, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setPlaceholderText(hint);
    combo->setMinimumHeight(36);
    combo->setMinimumContentsLength(8);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMaxVisibleItems(12);
    return combo;
}

// The example is the placeholder shown while the field is empty; the mask controls what can be
// typed.
MaskedLineEdit* maskedField(std::string_view mask, const QString& example, QWidget* parent) {
    auto* field = new MaskedLineEdit(mask, parent);
    field->setPlaceholderText(example);
    field->setMinimumHeight(36);
    return field;
}

// Puts the records in a drop-down (their name as the label, their id as text as the value) and
// shows `value` as selected when one of them holds it.
template <class Record, class Name>
void fillDropDown(QComboBox* combo, const std::vector<Record>& records, Name name,
                  const QString& value) {
    // Signals are blocked so that clearing and refilling the combo emits no index-change signals.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto& record : records)
        combo->addItem(toQString(name(record).value_or("")), idText(record.id));
    // An empty value selects nothing (-1). A value that none of the ids holds also gives -1 from
    // findData, but the caller's stored value is left unchanged. For example, the value "35" held
    // by the fifth item selects index 4.
    combo->setCurrentIndex(value.isEmpty() ? -1 : combo->findData(value));
}

// These are the data of the two person-type items. followPersonType compares against kContact to
// choose between the CPF and CNPJ layouts.
const QString kContact = QStringLiteral("CONTACT");
const QString kCompany = QStringLiteral("COMPANY");

} // namespace

CustomerFormDialog::CustomerFormDialog(AppContext& context, std::optional<core::Customer> customer,
                                       QWidget* parent)
    : Dialog(parent), context_(context), customer_(std::move(customer)),
      controller_(CustomersController::shared(context)), saveGate_(new RequestGate(this)),
      postalGate_(new RequestGate(this)), statesGate_(new RequestGate(this)),
      channelsGate_(new RequestGate(this)), citiesGate_(new RequestGate(this)),
      title_(new QLabel(this)), form_(new QWidget(this)),
      personType_(dropDown(QStringLiteral("Tipo de pessoa"), form_)), name_(textField(form_)),
      channel_(dropDown(QStringLiteral("Como nos conheceu"), form_)),
      taxId_(maskedField(core::masks::cpf, QString(), form_)),
      birthdate_(maskedField(core::masks::date, QStringLiteral("dd/mm/aaaa"), form_)),
      calendar_(new QToolButton(form_)), email_(textField(form_)),
      phone_(maskedField(core::masks::phone, QStringLiteral("(00) 00000-0000"), form_)),
      postalCode_(maskedField(core::masks::postalCode, QStringLiteral("00000-000"), form_)),
      searchPostalCode_(new QPushButton(QStringLiteral("Buscar CEP"), form_)),
      street_(textField(form_)), number_(textField(form_)), complement_(textField(form_)),
      district_(textField(form_)), city_(dropDown(QStringLiteral("Cidade"), form_)),
      state_(dropDown(QStringLiteral("Estado"), form_)),
      country_(dropDown(QStringLiteral("País"), form_)),
      close_(new QPushButton(QStringLiteral("Fechar"), this)),
      send_(new QPushButton(QStringLiteral("Enviar"), this)) {
    // A click beside the form must not throw away what was typed; Escape and "Fechar" close it.
    setDismissible(false);
    title_->setText(isEditing() ? QStringLiteral("EDITAR CLIENTE")
                                : QStringLiteral("NOVO CLIENTE"));
    personType_->addItem(QStringLiteral("Pessoa Física"), kContact);
    personType_->addItem(QStringLiteral("Pessoa Jurídica"), kCompany);
    // The country list starts with an empty item whose data is empty, so choosing it clears the
    // country.
    country_->addItem(QString(), QString());
    country_->addItem(QStringLiteral("Brasil"), QStringLiteral("Brasil"));
    number_->setInputMethodHints(Qt::ImhDigitsOnly);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    buildLayout();

    // activated fires only on a choice by the user. setPersonType ignores the type that is already
    // set.
    connect(personType_, &QComboBox::activated, this,
            [this](int index) { setPersonType(personType_->itemData(index).toString()); });
    connect(channel_, &QComboBox::activated, this,
            [this](int index) { channelValue_ = channel_->itemData(index).toString(); });
    connect(city_, &QComboBox::activated, this,
            [this](int index) { cityValue_ = city_->itemData(index).toString(); });
    // Choosing the empty first item stores an empty value. showValue then drops the selection to
    // -1, so the "País" placeholder shows instead of a blank item.
    connect(country_, &QComboBox::activated, this, [this](int index) {
        countryValue_ = country_->itemData(index).toString();
        showValue(country_, countryValue_);
    });
    connect(state_, &QComboBox::activated, this, [this](int index) {
        stateValue_ = state_->itemData(index).toString();
        bool ok = false;
        // The cities are loaded only when the chosen state's data parses as an integer id.
        const qint64 id = stateValue_.toLongLong(&ok);
        if (ok)
            loadCities(id);
    });
    // Enter in the CEP field and the "Buscar CEP" button both start the lookup.
    connect(postalCode_, &QLineEdit::returnPressed, this, &CustomerFormDialog::lookUpPostalCode);
    connect(searchPostalCode_, &QPushButton::clicked, this, &CustomerFormDialog::lookUpPostalCode);
    connect(calendar_, &QToolButton::clicked, this, &CustomerFormDialog::openBirthdateCalendar);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(send_, &QPushButton::clicked, this, &CustomerFormDialog::send);
    // Ctrl with either Return or the keypad Enter sends the form.
    for (auto keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        bindKey(this, keys, [this] { send(); });
    connect(saveGate_, &RequestGate::busyChanged, this, &CustomerFormDialog::setSending);
    // Disables the search button while a lookup runs. Using the button as the receiver ties the
    // connection to its lifetime.
    connect(postalGate_, &RequestGate::busyChanged, searchPostalCode_,
            [this](bool busy) { searchPostalCode_->setEnabled(!busy); });
    // A message under a field goes once the operator changes that field.
    const std::pair<QLineEdit*, CustomerField> edits[] = {
        {name_, CustomerField::Name},           {taxId_, CustomerField::TaxId},
        {birthdate_, CustomerField::Birthdate}, {email_, CustomerField::Email},
        {phone_, CustomerField::Phone},         {number_, CustomerField::Number},
    };
    // textEdited fires only on edits by the user, not on setText, so filling the form does not
    // clear messages.
    for (const auto& [edit, field] : edits)
        connect(edit, &QLineEdit::textEdited, this, [this, field] { setProblem(field, {}); });

    // A list that did not load offers "Tentar novamente" under its drop-down.
    connect(fields_[CustomerField::State].problem, &QLabel::linkActivated, this,
            &CustomerFormDialog::loadStates);
    connect(fields_[CustomerField::Channel].problem, &QLabel::linkActivated, this,
            &CustomerFormDialog::loadChannels);
    // A retry loads the cities of the state last asked for, which is kept in citiesState_.
    connect(fields_[CustomerField::City].problem, &QLabel::linkActivated, this,
            [this] { loadCities(citiesState_); });

    // Opening: the lists at once, then the values.
    loadStates();
    loadChannels();
    if (customer_) {
        fillFrom(core::formValuesFor(*customer_));
        // Cities are loaded only for a saved state id other than 0. Otherwise the city list stays
        // empty until a state is chosen or found by CEP.
        if (customer_->stateId && *customer_->stateId != 0)
            loadCities(*customer_->stateId);
    } else {
        fillFrom(core::CustomerFormValues{});
    }
    focusWhenShown(name_);
}

CustomerFormDialog::~CustomerFormDialog() = default;

QString CustomerFormDialog::title() const {
    return title_->text();
}

CustomerFormDialog::FieldBox& CustomerFormDialog::addField(CustomerField field,
                                                           const QString& caption, QWidget* input,
                                                           QWidget* extra) {
    // A FieldBox groups the container, the caption above the input and the problem label below it.
    FieldBox box;
    box.box = new QWidget(form_);
    auto* column = new QVBoxLayout(box.box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    box.caption = new QLabel(caption, box.box);
    box.caption->setProperty("role", "muted");
    // The buddy is how send finds the input to focus for the first wrong field.
    box.caption->setBuddy(input);
    column->addWidget(box.caption);
    if (extra) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(input, 1);
        line->addWidget(extra);
        column->addLayout(line);
    } else {
        column->addWidget(input);
    }
    box.problem = new QLabel(box.box);
    box.problem->setObjectName(QStringLiteral("fieldProblem"));
    box.problem->setStyleSheet(
        QStringLiteral("color: %1; font-size: 9pt;").arg(theme::danger.name()));
    // An empty message still reserves one line, so a message appearing later does not push the row
    // down.
    box.problem->setMinimumHeight(box.problem->fontMetrics().height());
    box.problem->setWordWrap(true);
    column->addWidget(box.problem);
    // Stores the box in fields_ and returns the stored copy, whose address buildLayout passes to
    // its row helper.
    return fields_[field] = box;
}

void CustomerFormDialog::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    title_->setProperty("role", "title");
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);

    calendar_->setProperty("role", "icon");
    calendar_->setIcon(icons::icon(Icon::CalendarToday, theme::primary, 22));
    calendar_->setIconSize(QSize(22, 22));
    calendar_->setMinimumSize(36, 36);
    calendar_->setToolTip(QStringLiteral("Escolher a data no calendário"));
    calendar_->setCursor(Qt::PointingHandCursor);
    searchPostalCode_->setProperty("role", "text");
    searchPostalCode_->setCursor(Qt::PointingHandCursor);
    searchPostalCode_->setToolTip(QStringLiteral("Buscar CEP (Enter no campo CEP)"));

    auto* rows = new QVBoxLayout(form_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    // Each pair is a box and its stretch factor. For example, the first row divides its width
    // 2:4:3:3.
    auto row = [&](std::initializer_list<std::pair<FieldBox*, int>> boxes) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        for (const auto& [box, stretch] : boxes)
            line->addWidget(box->box, stretch);
        rows->addLayout(line);
    };
    using F = CustomerField;
    row({{&addField(F::PersonType, QStringLiteral("Tipo de pessoa"), personType_), 2},
         {&addField(F::Name, QStringLiteral("Nome completo"), name_), 4},
         {&addField(F::Channel, QStringLiteral("Como nos conheceu"), channel_), 3},
         {&addField(F::TaxId, QStringLiteral("CPF"), taxId_), 3}});
    // The birth date carries the calendar button and the CEP carries the search button, each on
    // the same line as its input.
    row({{&addField(F::Birthdate, QStringLiteral("Data de Nascimento"), birthdate_, calendar_), 2},
         {&addField(F::Email, QStringLiteral("Email"), email_), 6},
         {&addField(F::Phone, QStringLiteral("Telefone"), phone_), 4}});
    row({{&addField(F::PostalCode, QStringLiteral("CEP"), postalCode_, searchPostalCode_), 3},
         {&addField(F::Street, QStringLiteral("Endereço"), street_), 5},
         {&addField(F::Number, QStringLiteral("Numero"), number_), 1},
         {&addField(F::Complement, QStringLiteral("Complemento"), complement_), 3}});
    row({{&addField(F::District, QStringLiteral("Bairro"), district_), 4},
         {&addField(F::City, QStringLiteral("Cidade"), city_), 3},
         {&addField(F::State, QStringLiteral("Estado"), state_), 3},
         {&addField(F::Country, QStringLiteral("País"), country_), 2}});
    layout->addWidget(form_);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    close_->setProperty("role", "text");
    close_->setToolTip(QStringLiteral("Fechar sem salvar (Esc)"));
    send_->setProperty("role", "primary");
    send_->setToolTip(QStringLiteral("Enviar (Ctrl+Enter)"));
    send_->setMinimumWidth(120);
    for (auto* button : {close_, send_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    layout->addLayout(actions);
    // The minimum width is 940 px, or the window width less 48 when that is smaller.
    setMinimumWidth(qMin(940, context_.navigator.window()->width() - 48));
    setFocusProxy(name_);
}

void CustomerFormDialog::fillFrom(const core::CustomerFormValues& values) {
    // The type is set directly instead of through setPersonType, so filling never clears the tax
    // id it fills.
    personTypeValue_ = toQString(values.personType);
    name_->setText(toQString(values.name));
    channelValue_ = toQString(values.channel);
    taxId_->setText(toQString(values.taxId));
    birthdate_->setText(toQString(values.birthdate));
    email_->setText(toQString(values.email));
    phone_->setText(toQString(values.phone));
    postalCode_->setText(toQString(values.postalCode));
    street_->setText(toQString(values.street));
    number_->setText(toQString(values.number));
    complement_->setText(toQString(values.complement));
    district_->setText(toQString(values.district));
    cityValue_ = toQString(values.city);
    stateValue_ = toQString(values.state);
    countryValue_ = toQString(values.country);
    // showValue can select only items that are already loaded. Lists that arrive later apply the
    // same stored values again when they are filled.
    showValue(personType_, personTypeValue_);
    showValue(channel_, channelValue_);
    showValue(city_, cityValue_);
    showValue(state_, stateValue_);
    showValue(country_, countryValue_);
    followPersonType();
}

core::CustomerFormValues CustomerFormDialog::values() const {
    core::CustomerFormValues values;
    // Drop-down values come from the stored members, not from the combos, so a value whose list
    // has not loaded is still sent.
    values.personType = std8(personTypeValue_);
    values.name = std8(name_->text());
    values.channel = std8(channelValue_);
    values.taxId = std8(taxId_->text());
    values.birthdate = std8(birthdate_->text());
    values.email = std8(email_->text());
    values.phone = std8(phone_->text());
    values.postalCode = std8(postalCode_->text());
    values.street = std8(street_->text());
    values.number = std8(number_->text());
    values.complement = std8(complement_->text());
    values.district = std8(district_->text());
    values.city = std8(cityValue_);
    values.state = std8(stateValue_);
    values.country = std8(countryValue_);
    return values;
}

void CustomerFormDialog::setPersonType(const QString& type) {
    if (type == personTypeValue_)
        return; // the same type chosen again keeps the tax id
    personTypeValue_ = type;
    showValue(personType_, personTypeValue_);
    // A different type changes the tax-id mask between CPF and CNPJ, so the old number and its
    // message are cleared.
    taxId_->clear();
    setProblem(CustomerField::TaxId, {});
    followPersonType();
}

void CustomerFormDialog::followPersonType() {
    const bool person = personTypeValue_ == kContact;
    fields_[CustomerField::Name].caption->setText(person ? QStringLiteral("Nome completo")
                                                         : QStringLiteral("Nome Fantasia"));
    fields_[CustomerField::TaxId].caption->setText(person ? QStringLiteral("CPF")
                                                          : QStringLiteral("CNPJ"));
    // The mask comes from core for the stored type. The placeholder below follows the same choice.
    taxId_->setMask(core::taxIdMask(std8(personTypeValue_)));
    taxId_->setPlaceholderText(person ? QStringLiteral("000.000.000-00")
                                      : QStringLiteral("00.000.000/0000-00"));
    // A birth date typed before stays in its field while the field is hidden.
    fields_[CustomerField::Birthdate].box->setVisible(person);
}

QString CustomerFormDialog::problemText(CustomerField field) const {
    // A field with no box gives an empty string; the same holds in captionText.
    const auto it = fields_.find(field);
    return it == fields_.end() ? QString() : it->problem->text();
}

QString CustomerFormDialog::captionText(CustomerField field) const {
    const auto it = fields_.find(field);
    return it == fields_.end() ? QString() : it->caption->text();
}

void CustomerFormDialog::setProblem(CustomerField field, const QString& text, bool retryLink) {
    const auto it = fields_.find(field);
    if (it == fields_.end())
        return;
    QLabel* label = it->problem;
    // Messages without a retry link are set as plain text with no interaction, so they can never
    // be clicked.
    if (retryLink) {
        kit::setRetryProblem(label, text);
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setText(text);
    }
}

void CustomerFormDialog::clearProblems() {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        // Only labels in Qt::PlainText format are cleared. setProblem sets that format on every
        // message without a retry link, so those always go, while a label whose format
        // setRetryProblem changed stays.
        if (it->problem->textFormat() == Qt::PlainText)
            it->problem->clear();
    }
}

bool CustomerFormDialog::isSending() const {
    return saveGate_->isBusy();
}

bool CustomerFormDialog::isLookingUpPostalCode() const {
    return postalGate_->isBusy();
}

void CustomerFormDialog::send() {
    if (isFinished() || saveGate_->isBusy())
        return;
    clearProblems();
    const QDate today = QDate::currentDate();
    // Today's date goes to customerRequest along with the values read from the form.
    auto request =
        core::customerRequest(values(), core::DateTime{today.year(), today.month(), today.day()});
    if (!request) {
        // Every problem is shown under its own field. The caret then goes to the first problem's
        // field, through its caption's buddy.
        for (const auto& problem : request.error())
            setProblem(problem.field, toQString(problem.message));
        // The first wrong field takes the caret (a drop-down, when its value is the fault).
        const auto first = fields_.find(request.error().front().field);
        if (first != fields_.end())
            if (QWidget* input = first->caption->buddy())
                input->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto ticket = saveGate_->tryBegin();
    if (!ticket)
        return;
    // On acceptance saved() is emitted before accept() closes the dialog.
    auto done = saveGate_->bind(*ticket, [this](bool accepted) {
        if (!accepted)
            return; // the controller shows why; everything typed stays
        emit saved();
        accept();
    });
    // A customer with an id is updated. A new customer, or one given without an id, is created.
    if (customer_ && customer_->id)
        controller_->updateCustomer(*customer_->id, *request, std::move(done));
    else
        controller_->create(*request, std::move(done));
}

void CustomerFormDialog::setSending(bool sending) {
    // The whole form and the send button are disabled while saving. When saving ends with the
    // dialog still open, the caret returns to the name field.
    form_->setEnabled(!sending);
    send_->setEnabled(!sending);
    send_->setText(sending ? QStringLiteral("Enviando…") : QStringLiteral("Enviar"));
    if (!sending && !isFinished())
        name_->setFocus(Qt::OtherFocusReason);
}

void CustomerFormDialog::lookUpPostalCode() {
    const QString code = postalCode_->text();
    // An empty CEP does nothing, and neither does a dialog that has finished. A lookup already in
    // flight refuses the ticket below.
    if (code.isEmpty() || isFinished())
        return;
    const auto ticket = postalGate_->tryBegin();
    if (!ticket)
        return;
    setProblem(CustomerField::PostalCode, {});
    controller_->postalAddress(
        std8(code),
        postalGate_->bind(*ticket, [this](core::ApiResult<std::optional<core::Json>> result) {
            // There are three outcomes: a failed request shows "Erro ao buscar CEP", an empty
            // optional means the code was not found, and a JSON answer fills the address.
            if (!result) {
                core::logLine("customers",
                              "postal-code lookup failed: " + result.error().describe());
                showErrorDialog(context_.navigator, QStringLiteral("Erro ao buscar CEP"));
                return;
            }
            if (!*result) {
                showErrorDialog(context_.navigator, QStringLiteral("CEP não encontrado!"));
                return;
            }
            applyPostalAnswer(**result);
        }));
}

void CustomerFormDialog::applyPostalAnswer(const core::Json& answer) {
    // postalFill reads the answer against the states loaded so far. Each part it could not read
    // stays empty and leaves its field as it was.
    const core::PostalFill fill = core::postalFill(answer, states_);
    if (fill.street)
        street_->setText(toQString(*fill.street));
    if (fill.district)
        district_->setText(toQString(*fill.district));
    if (fill.stateId) {
        stateValue_ = QString::number(*fill.stateId);
        showValue(state_, stateValue_);
    }
    if (fill.country) {
        countryValue_ = toQString(*fill.country);
        showValue(country_, countryValue_);
    }
    // The city name is remembered, because the city can be chosen only after the state's cities
    // arrive.
    if (fill.cityName)
        cityName_ = *fill.cityName;
    // The city is chosen by name once the state's cities arrive.
    if (fill.stateId)
        loadCities(*fill.stateId);
    // A non-empty stoppedAt names the first part of the answer that could not be used; the fill
    // went as far as that part.
    if (!fill.stoppedAt.empty())
        core::logLine("customers", "postal-code answer without a usable \"" + fill.stoppedAt +
                                       "\": the address was filled up to it");
}

void CustomerFormDialog::loadStates() {
    // Clears an earlier "Lista não carregada." before asking again; loadChannels and loadCities do
    // the same for their lists.
    setProblem(CustomerField::State, {});
    CustomersController::shared(context_)->states(
        statesGate_->bind(statesGate_->next(), [this](auto result) {
            if (!result) {
                core::logLine("customers", "states not loaded: " + result.error().describe());
                setProblem(CustomerField::State, QStringLiteral("Lista não carregada."), true);
                return;
            }
            // The new list is filled and the stored stateValue_ is selected again if the list
            // holds it.
            states_ = std::move(*result);
            fillStates();
        }));
}

void CustomerFormDialog::loadChannels() {
    setProblem(CustomerField::Channel, {});
    CustomersController::shared(context_)->channels(
        channelsGate_->bind(channelsGate_->next(), [this](auto result) {
            if (!result) {
                core::logLine("customers", "channels not loaded: " + result.error().describe());
                setProblem(CustomerField::Channel, QStringLiteral("Lista não carregada."), true);
                return;
            }
            channels_ = std::move(*result);
            fillChannels();
        }));
}

void CustomerFormDialog::loadCities(std::int64_t stateId) {
    // Remembers the state so that the retry link loads the same cities.
    citiesState_ = stateId;
    setProblem(CustomerField::City, {});
    CustomersController::shared(context_)->cities(
        stateId, citiesGate_->bind(citiesGate_->next(), [this](auto result) {
            if (!result) {
                core::logLine("customers", "cities not loaded: " + result.error().describe());
                setProblem(CustomerField::City, QStringLiteral("Lista não carregada."), true);
                return;
            }
            cities_ = std::move(*result);
            // A city matched by the name from the CEP answer wins. Otherwise the current city is
            // kept only if the new list holds its id. For example, a form holding city "12" that
            // switches to a state without id 12 has its city cleared.
            if (const auto value = core::cityValueFor(cities_, cityName_)) {
                cityValue_ = toQString(*value);
            } else {
                // A city the new state does not hold is not kept: the form never sends a city it
                // does not show.
                const bool held =
                    std::any_of(cities_.begin(), cities_.end(),
                                [this](const auto& c) { return idText(c.id) == cityValue_; });
                if (!held)
                    cityValue_.clear();
            }
            fillCities();
        }));
}

void CustomerFormDialog::fillStates() {
    fillDropDown(
        state_, states_, [](const core::State& s) { return s.fullName; }, stateValue_);
}

void CustomerFormDialog::fillChannels() {
    fillDropDown(
        channel_, channels_, [](const core::Channel& c) { return c.name; }, channelValue_);
}

void CustomerFormDialog::fillCities() {
    fillDropDown(
        city_, cities_, [](const core::City& c) { return c.name; }, cityValue_);
}

void CustomerFormDialog::showValue(QComboBox* combo, const QString& value) {
    // Blocks signals so that a selection made in code does not count as a choice. An empty value
    // or one not found gives -1.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(value.isEmpty() ? -1 : combo->findData(value));
}

void CustomerFormDialog::openBirthdateCalendar() {
    const QDate today = QDate::currentDate();
    // Reads the field as dd/MM/yyyy. An unreadable or future date starts the calendar 30 years
    // before today instead. The picker allows dates from 1900-01-01 up to today.
    QDate initial = QDate::fromString(birthdate_->text(), QStringLiteral("dd/MM/yyyy"));
    if (!initial.isValid() || initial > today)
        initial = today.addYears(-30);
    auto* picker =
        new DatePickerDialog(initial, QDate(1900, 1, 1), today,
                             [field = QPointer<MaskedLineEdit>(birthdate_)](QDate date) {
                                 if (field)
                                     field->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
                             });
    context_.navigator.push(picker);
}

} // namespace pdv::app
