#pragma once

#include "app/controllers/agenda_controller.h"
#include "app/navigation/dialog.h"
#include "core/models/appointment.h"
#include "core/models/professional.h"

#include <QMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace pdv::app {

struct AppContext;
class AgendaController;
class LoadPanel;
class RequestGate;

// "Detalhes do Compromisso": an appointment with its customer, professional, service, times, note
// and author, and the actions that move it through its states. Confirming, reopening and
// cancelling ("EXCLUIR", after a confirmation) send the appointment back with its stored times and
// close the dialog at once; the controller shows how it went. "EDITAR" opens the booking form over
// this dialog; "HISTÓRICO" the changes recorded; "CRIAR NOVA VENDA" the sale screen over the shell.
class AppointmentDetailsDialog : public Dialog {
    Q_OBJECT
public:
    AppointmentDetailsDialog(AppContext& context, std::int64_t appointmentId,
                             QWidget* parent = nullptr);

    LoadPanel* panel() const { return panel_; }
    const std::optional<core::Appointment>& appointment() const { return appointment_; }
    // The value shown beside a label ("Cliente", "Serviço", ...); empty when there is no such row.
    QString valueOf(const QString& label) const;
    QLabel* badge() const { return badge_; }
    // The action buttons in order, and one by its text.
    QList<QPushButton*> actionButtons() const;
    QPushButton* action(const QString& text) const;

    static QString professionalsErrorText() {
        return QStringLiteral("Ocorreu um erro ao buscar os appointments.");
    }

private:
    using ProfessionalsCallback =
        std::function<void(core::ApiResult<std::vector<core::Professional>>)>;

    void load();
    void loadProfessionals(ProfessionalsCallback done);
    void showAppointment();
    void addRow(const QString& label, QWidget* value);
    void addRow(const QString& label, const QString& value);
    void getServiceName(std::optional<std::int64_t> serviceId);
    QString professionalName(const std::optional<std::int64_t>& id) const;
    void buildActions();
    void changeStatus(const std::string& status);
    void openHistory();
    void openEdit();
    void confirmCancel();
    void newSale();

    AppContext& context_;
    std::int64_t appointmentId_;
    std::shared_ptr<AgendaController> controller_;
    RequestGate* gate_;
    RequestGate* historyGate_;
    LoadPanel* panel_;
    QWidget* content_;
    QGridLayout* rows_;
    QHBoxLayout* actions_;
    QLabel* badge_ = nullptr;
    QLabel* service_ = nullptr;
    QMap<QString, QLabel*> values_;
    QList<QPushButton*> buttons_;
    std::optional<core::Appointment> appointment_;
    std::optional<std::vector<core::Professional>> professionals_;
};

// "Deseja excluir o agendamento?": "OK" runs `confirmed`; "CANCELAR" only closes it.
class CancelAppointmentDialog : public Dialog {
    Q_OBJECT
public:
    CancelAppointmentDialog(std::function<void()> confirmed, QWidget* parent = nullptr);

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace pdv::app
