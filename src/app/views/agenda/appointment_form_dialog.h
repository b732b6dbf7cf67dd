#pragma once

#include "app/navigation/dialog.h"
#include "core/agenda/booking_schedule.h"
#include "core/models/appointment.h"
#include "core/models/professional.h"
#include "core/models/service.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace pdv::app {

struct AppContext;
class AgendaController;
class RequestGate;

namespace agenda {
class BookingDateField;
class BookingDurationField;
class BookingTimeField;
} // namespace agenda

// "Novo Agendamento" / "Editar Agendamento": the customer, professional, service, date, time,
// duration and notes of an appointment. The start given is on the calendar's clock; with a model
// the form edits that appointment (and always sends it back as "SCHEDULED"). The form stays open,
// busy, while the backend answers; it closes (with the details dialog under it) only once the
// backend accepted, and on a refusal it keeps every value so the operator can correct and send
// again. Keys: Ctrl+Enter sends; Escape closes.
class AppointmentFormDialog : public Dialog {
    Q_OBJECT
public:
    AppointmentFormDialog(AppContext& context, const core::DateTime& start,
                          std::optional<core::Appointment> model = std::nullopt,
                          QWidget* parent = nullptr);

    // The customer chosen in the customer picker (no id: the counter customer).
    void handleSelectedCustomer(std::optional<std::int64_t> id, const QString& name);

    bool isEditing() const { return model_.has_value(); }
    const core::BookingSchedule& schedule() const { return schedule_; }
    std::optional<std::int64_t> customerId() const { return customerId_; }
    std::optional<std::int64_t> professionalId() const;
    std::optional<std::int64_t> serviceId() const;

    QLineEdit* customerField() const { return customer_; }
    QToolButton* customerButton() const { return customerButton_; }
    QComboBox* professionalBox() const { return professional_; }
    QComboBox* serviceBox() const { return service_; }
    agenda::BookingDateField* dateField() const { return date_; }
    agenda::BookingTimeField* timeField() const { return time_; }
    agenda::BookingDurationField* durationField() const { return duration_; }
    QLineEdit* endTimeField() const { return endTime_; }
    QPlainTextEdit* notesField() const { return notes_; }
    QPushButton* submitButton() const { return submit_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* timesProblem() const { return timesProblem_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadProfessionals();
    void loadServices();
    void fillProfessionals();
    void fillServices();
    void refreshTimes();
    void submit();
    void setBusy(bool busy);
    void openCustomerPicker();

    AppContext& context_;
    std::optional<core::Appointment> model_;
    std::shared_ptr<AgendaController> controller_;
    RequestGate* sending_;
    core::BookingSchedule schedule_;
    std::vector<core::Professional> professionals_;
    std::vector<core::Service> services_;
    std::optional<std::int64_t> customerId_;
    // The professional and service to select in the lists (-1: none).
    std::int64_t wantedProfessional_ = -1;
    std::int64_t wantedService_ = -1;
    bool professionalsFailed_ = false;
    bool servicesFailed_ = false;

    QLineEdit* customer_;
    QToolButton* customerButton_;
    QComboBox* professional_;
    QLabel* professionalProblem_;
    QComboBox* service_;
    QLabel* serviceProblem_;
    agenda::BookingDateField* date_;
    agenda::BookingTimeField* time_;
    agenda::BookingDurationField* duration_;
    QLineEdit* endTime_;
    QLabel* timesProblem_;
    QPlainTextEdit* notes_;
    QPushButton* cancel_;
    QPushButton* submit_;
};

} // namespace pdv::app
