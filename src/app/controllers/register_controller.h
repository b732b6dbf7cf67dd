#pragma once

#include "app/async/operation.h"
#include "core/api/api_service.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdv::app {

struct AppContext;

// The cash register's requests: what its screens and dialogs read (the registers, the open one,
// a register's position and entries, the expense categories), and its writes (open, close, change
// the opening amount, reopen, record an entry).
//
// Each write notifies the listeners (`changed`), sends its request and returns at once; when the
// backend answers, `done` hears whether it accepted (before anything is shown, so the form that
// asked closes, or keeps what was typed beneath the error), then the outcome is shown even when
// the form has gone: the success card (2 seconds) and, for open, close and the opening amount, a
// fresh home shell at the operation's position two seconds later; or the "Erro" dialog with the
// operation's words and, on the next line, the backend's own where it gave some. Pass a `done`
// tied to the form (a RequestGate's bind).
//
// The register open on this station is kept in the session ("cashierID"), written only here: by
// the open-register check's answer and by closing; `openRegisterId` reads it.
class RegisterController : public OperationController {
    Q_OBJECT
public:
    explicit RegisterController(AppContext& context, QObject* parent = nullptr);
    ~RegisterController() override;

    // The registered controller, registering one when there is none.
    static std::shared_ptr<RegisterController> shared(AppContext& context);

    // Reads.
    void registers(core::ApiCallback<std::vector<core::Cashier>> done) const;
    // The check of the register open on this station. Its answer is the station's open register
    // from then on (kept in the session, -1 when none is) before `done` hears it.
    void openRegisterCheck(core::ApiCallback<std::vector<core::CheckCashier>> done) const;
    void position(std::int64_t cashierId,
                  core::ApiCallback<std::vector<core::RegisterPosition>> done) const;
    void entries(std::int64_t cashierId,
                 core::ApiCallback<std::vector<core::RegisterEntry>> done) const;
    void categories(core::ApiCallback<std::vector<core::EntryCategory>> done) const;
    // The sales of register `cashierId`.
    void registerSales(std::int64_t cashierId,
                       core::ApiCallback<std::vector<core::Sale>> done) const;

    // The register open on this station, as the session keeps it; nullopt when none is.
    std::optional<std::int64_t> openRegisterId() const;
    // The operator's unit name, for the closing report: the session company's name.
    QString unitName() const;

    // Opens a register with the start amount; afterwards the sale screen (position 0).
    void openRegister(double startAmount, Done done = {});
    // Closes register `cashierId` with the deposit and the closing amount. The station counts it
    // as closed at once; a refusal marks it open again. Afterwards the sales list (position 1).
    void closeRegister(std::int64_t cashierId, double deposit, double amount, Done done = {});
    // Changes the register's opening amount; afterwards the sale screen (position 0).
    void changeOpeningAmount(std::int64_t cashierId, double startAmount, Done done = {});
    // Reopens the last register; afterwards the sale screen, without a card.
    void reopenRegister(Done done = {});
    // Records an entry of the open register: an expense, a withdrawal ("Sangria") or a top-up
    // ("Complemento"), told apart by its category.
    void recordEntry(std::int64_t categoryId, const std::string& description, double amount,
                     Done done = {});

    static inline const QString openedText = QStringLiteral("Caixa aberto com sucesso!");
    static inline const QString openFailedText =
        QStringLiteral("Não foi possível abrir o caixa! Tente novamente!");
    static inline const QString closedText = QStringLiteral("Caixa fechado com sucesso!");
    static inline const QString closeFailedText =
        QStringLiteral("Não foi possível fechar o caixa! Tente novamente!");
    static inline const QString startChangedText =
        QStringLiteral("Valor de abertura alterado com sucesso!");
    static inline const QString startFailedText =
        QStringLiteral("Não foi possível alterar o valor de abertura! Tente novamente!");
    static inline const QString reopenFailedText =
        QStringLiteral("Não foi possível reabrir o caixa! Tente novamente!");
    static inline const QString entryDoneText = QStringLiteral("Realizado com sucesso!");
    static inline const QString entryFailedText =
        QStringLiteral("Não foi possível realizar! Tente novamente!");

private:
    AppContext& context_;
};

} // namespace pdv::app
