/*
 * Builds the booking form's three captioned fields. The date and time fields are push buttons that
 * push the program's date or time picker onto the navigator. When the picker answers, the field
 * stores the value, rewrites the button text, then calls the owner's callback. The duration field
 * is a combo box filled from core's duration choices; it reports the chosen minutes only when the
 * user picks an item.
 */
#include "app/views/agenda/booking_fields.h"

#include "app/components/date_picker_dialog.h"
#include "app/navigation/navigator.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "core/agenda/booking_schedule.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app::agenda {

namespace {

const char* kFieldStyle = "QPushButton { background: {surface}; border: 1px solid {pickerBorder}; "
                          "border-radius: 6px; padding: 0 10px; min-height: 38px; "
                          "text-align: left; color: {text}; }"
                          "QPushButton:focus { border: 2px solid {accent}; }"
                          "QPushButton:hover { border-color: {accent}; }";

// Lays out the muted caption above a styled button inside `owner`, and hands the new layout back
// through `layout`. The button is returned for the caller to fill in.
QPushButton* pickerField(const QString& caption, Icon icon, QWidget* owner, QVBoxLayout*& layout) {
    layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(caption, owner);
    label->setProperty("role", "muted");
    layout->addWidget(label);
    auto* field = new QPushButton(owner);
    field->setStyleSheet(theme::sheet(kFieldStyle));
    field->setIcon(icons::icon(icon, theme::mutedText, 20));
    field->setCursor(Qt::PointingHandCursor);
    // Keeps the icon before the text even inside a right-to-left parent.
    field->setLayoutDirection(Qt::LeftToRight);
    layout->addWidget(field);
    return field;
}

} // namespace

BookingDateField::BookingDateField(Navigator& navigator, QDate initial,
                                   std::function<void(QDate)> picked, QWidget* parent)
    : QWidget(parent), navigator_(navigator), date_(initial), picked_(std::move(picked)) {
    QVBoxLayout* layout = nullptr;
    field_ = pickerField(QStringLiteral("Data de Agendamento"), Icon::CalendarToday, this, layout);
    field_->setText(date_.toString(QStringLiteral("dd/MM/yyyy")));
    field_->setToolTip(QStringLiteral("Escolher a data (Enter)"));
    connect(field_, &QPushButton::clicked, this, &BookingDateField::open);
}

void BookingDateField::open() {
    // The picker can answer after this field is destroyed; the QPointer is then null and the
    // answer is dropped.
    QPointer<BookingDateField> self(this);
    navigator_.push(
        new DatePickerDialog(date_, QDate(2000, 1, 1), QDate(2100, 1, 1), [self](QDate date) {
            if (!self)
                return;
            // The value and text are updated before the callback, so an owner that reads date()
            // inside it sees the new date.
            self->date_ = date;
            self->field_->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
            if (self->picked_)
                self->picked_(date);
        }));
}

BookingTimeField::BookingTimeField(Navigator& navigator, QTime initial,
                                   std::function<void(QTime)> picked, QWidget* parent)
    : QWidget(parent), navigator_(navigator), time_(initial), picked_(std::move(picked)) {
    QVBoxLayout* layout = nullptr;
    field_ = pickerField(QStringLiteral("Horário de Agendamento"), Icon::Schedule, this, layout);
    field_->setText(time_.toString(QStringLiteral("HH:mm")));
    field_->setToolTip(QStringLiteral("Escolher o horário (Enter)"));
    connect(field_, &QPushButton::clicked, this, &BookingTimeField::open);
}

void BookingTimeField::open() {
    QPointer<BookingTimeField> self(this);
    // Same pattern as the date field: the guarded pointer first, then store, then text, then the
    // owner's callback.
    navigator_.push(new TimePickerDialog(time_, [self](QTime time) {
        if (!self)
            return;
        self->time_ = time;
        self->field_->setText(time.toString(QStringLiteral("HH:mm")));
        if (self->picked_)
            self->picked_(time);
    }));
}

BookingDurationField::BookingDurationField(int initialMinutes, std::function<void(int)> chosen,
                                           QWidget* parent)
    : QWidget(parent), box_(new QComboBox(this)), chosen_(std::move(chosen)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(QStringLiteral("Duração do Agendamento"), this);
    label->setProperty("role", "muted");
    layout->addWidget(label);
    // Each item keeps its minutes as item data. minutes() and the activation handler read that
    // data, never the label text.
    for (int minutes : core::durationChoices())
        box_->addItem(QString::fromStdString(core::durationLabel(minutes)), minutes);
    // The placeholder shows whenever the current index is -1.
    box_->setPlaceholderText(QStringLiteral("--:--"));
    box_->setMinimumHeight(38);
    box_->setMaxVisibleItems(12);
    const auto index = core::durationIndex(initialMinutes);
    // An initial value that is not a choice (for example 20, if it is absent from durationChoices)
    // gives index -1, so no item is selected and minutes() is nullopt.
    box_->setCurrentIndex(index ? int(*index) : -1);
    layout->addWidget(box_);
    // activated is emitted only for a user's choice, so setting the initial index above never
    // calls chosen_.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && chosen_)
            chosen_(box_->itemData(index).toInt());
    });
}

std::optional<int> BookingDurationField::minutes() const {
    if (box_->currentIndex() < 0)
        return std::nullopt;
    return box_->currentData().toInt();
}

} // namespace pdv::app::agenda
