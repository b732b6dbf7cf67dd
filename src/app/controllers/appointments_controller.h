#pragma once

#include "core/text/date_time.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pdv::app {

struct AppContext;

// Sends created and changed appointments to the backend and says how it went: the success card
// "Agendamento concluído com sucesso!" (2 seconds) or the "Erro" dialog "Não foi possível realizar
// o cadastro!" with the backend's own words where it gave some. Listeners hear `changed` when a
// call starts and when it ends. The outcome is shown even when the dialog that asked has closed;
// the booking form waits for it (through `done`) and closes only when the backend accepted. Shared
// through the controller registry by the calendar's dialogs.
class AppointmentController : public QObject {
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
    // Called with true when the backend accepted, false otherwise; before the success card shows,
    // after the error dialog.
    using Done = std::function<void(bool accepted)>;

    explicit AppointmentController(AppContext& context, QObject* parent = nullptr);

    void create(const Fields& fields, Done done = {});
    // `id` is the appointment id as text; one that is not a whole number fails at once.
    void updateAppointment(const QString& id, const Fields& fields, const std::string& status,
                           Done done = {});

    bool isLoading() const { return running_ > 0; }

    static QString successText() { return QStringLiteral("Agendamento concluído com sucesso!"); }
    static QString failureText() { return QStringLiteral("Não foi possível realizar o cadastro!"); }

signals:
    void changed();

private:
    // The callback of one call: shows the outcome, tells `done`, notifies.
    std::function<void(bool accepted, const QString& reason)> finisher(Done done);

    AppContext& context_;
    int running_ = 0;
};

} // namespace pdv::app
