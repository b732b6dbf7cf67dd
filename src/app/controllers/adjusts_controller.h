#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace pdv::app {

struct AppContext;
class RequestGate;

// Sends a stock adjustment (an entry into or an exit from stock of one product or material) and
// shows how it went: the success card "Ajuste concluído com sucesso!" for 2 seconds, or the "Erro"
// dialog with the backend's words where it gave some. Listeners hear `changed` when a request
// starts and when it ends. One request at a time: a second call while one is out does nothing.
class AdjustController : public QObject {
    Q_OBJECT
public:
    explicit AdjustController(AppContext& context, QObject* parent = nullptr);

    // `operatorText` is "true" for an entry and "false" for an exit. `done` hears whether the
    // backend took it, before the outcome is shown, and only while this controller lives; the
    // outcome is shown even when the dialog that asked has gone.
    void create(std::int64_t id, const QString& reason, const QString& operatorText,
                std::int64_t quantity, std::function<void(bool saved)> done = {});

    bool isLoading() const;

    static QString failureText();

signals:
    void changed();

private:
    AppContext& context_;
    RequestGate* gate_;
};

} // namespace pdv::app
