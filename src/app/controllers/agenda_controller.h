#pragma once

#include "app/async/operation.h"
#include "core/api/api_service.h"
#include "core/text/date_time.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdv::app {

struct AppContext;

// The agenda's requests: what the calendar and its dialogs read (the appointments, the
// professionals, the services, an appointment's history) and the two writes, a new appointment and
// a changed one. A write says how it went: the success card "Agendamento concluído com sucesso!"
// (2 seconds) or the "Erro" dialog "Não foi possível realizar o cadastro!" with, on the next line,
// the backend's own words where it gave some. Listeners hear `changed` when a write starts and
// when it ends. The outcome is shown even when the dialog that asked has closed; the booking form
// waits for it (through `done`) and closes only when the backend accepted. Shared through the
// controller registry by the calendar's dialogs: `shared(context)`.
class AgendaController : public OperationController {
    Q_OBJECT
public:
    struct Fields {
        std::int64_t professionalId = 0;
        std::string note;
        std::optional<std::int64_t> customerId;
        std::int64_t serviceId = 0;
        core::DateTime start;
        core::DateTime end;
    };
    explicit AgendaController(AppContext& context, QObject* parent = nullptr);

    // The registered controller, registering one when there is none.
    static std::shared_ptr<AgendaController> shared(AppContext& context);

    void appointments(core::ApiCallback<core::AppointmentList> done) const;
    void professionals(core::ApiCallback<std::vector<core::Professional>> done) const;
    void services(core::ApiCallback<std::vector<core::Service>> done) const;
    void history(std::int64_t appointmentId,
                 core::ApiCallback<std::vector<core::Appointment>> done) const;

    void create(const Fields& fields, Done done = {});
    // `id` is the appointment id as text; one that is not a whole number is refused at once
    // (after the call has returned, like every answer).
    void updateAppointment(const QString& id, const Fields& fields, const std::string& status,
                           Done done = {});

    static QString successText() { return QStringLiteral("Agendamento concluído com sucesso!"); }
    static QString failureText() { return QStringLiteral("Não foi possível realizar o cadastro!"); }

signals:
    // The backend accepted a new appointment or a change (an edit, a confirmation, a
    // cancellation): what the calendar shows is out of date.
    void written();

private:
    // `done`, after `written` when the backend accepted.
    Done announcing(Done done);

    AppContext& context_;
};

} // namespace pdv::app
