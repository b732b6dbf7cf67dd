#pragma once

#include "core/ui/shell_position.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace pdv::core {
struct ApiError;
} // namespace pdv::core

namespace pdv::app {

struct AppContext;

// Opens, closes and changes the opening amount of the operator's cash register. Each operation
// notifies the listeners, sends its request and returns at once; when the backend answers it shows
// the outcome (the success card, then two seconds later a fresh home shell at the operation's
// position; or the "Erro" dialog with the operation's words and the backend's own, where it gave
// some) and notifies again. The outcome is shown even when the dialog that asked has gone.
//
// `done` tells the form that asked whether the backend accepted, before the outcome is shown, so
// the form can keep what was typed on a refusal; pass a callback tied to the form (guarded or a
// RequestGate's bind).
class CashierController : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool accepted)>;

    explicit CashierController(AppContext& context, QObject* parent = nullptr);

    // Opens a register with the start amount; afterwards the sale screen (position 0).
    void create(double startAmount, Done done = {});
    // Closes the open register with the deposit and the closing amount, in this order; afterwards
    // the sales list (position 1).
    void closeCashier(double deposit, double amount, Done done = {});
    // Changes the register's opening amount; afterwards the sale screen (position 0).
    void newStartAmount(std::int64_t cashierId, double startAmount, Done done = {});

    bool isLoading() const { return loading_ > 0; }

    static inline const QString openedText = QStringLiteral("Caixa aberto com sucesso!");
    static inline const QString openFailedText =
        QStringLiteral("Não foi possivel abrir o caixa! Tente novamente!");
    static inline const QString closedText = QStringLiteral("Caixa fechado com sucesso!");
    static inline const QString closeFailedText =
        QStringLiteral("Não foi possivel fechar o caixa! Tente novamente!");
    static inline const QString startChangedText =
        QStringLiteral("Valor de abertura alterado com sucesso!");
    static inline const QString startFailedText =
        QStringLiteral("Não foi possivel alterar o valor de abertura! Tente novamente!");

signals:
    // Listeners refresh when an operation starts and when it ends.
    void changed();

private:
    using Send = std::function<void(std::function<void(bool ok, const core::ApiError* error)>)>;
    void run(const char* what, Send send, QString success, QString failure,
             core::ShellPosition after, Done done);

    AppContext& context_;
    int loading_ = 0;
};

// The "Erro" dialog's text of a refused operation: the operation's own words, then the backend's
// words for the refusal on the next line, where it gave some.
QString failureText(const QString& words, const core::ApiError& error);

} // namespace pdv::app
