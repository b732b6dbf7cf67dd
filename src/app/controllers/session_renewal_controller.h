#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace pdv::app {

struct AppContext;
class SessionExpiredDialog;

// The session ended while the shell was open (a signed call answered 401, say after a password
// change elsewhere): the sign-in opens over the shell with "Sua sessão expirou. Entre novamente."
// Signed in again as the same operator and unit (switched back to that unit when the sign-in chose
// the default one), the dialog closes and the shell, its screen and its cart are as they were. As
// another operator, or in a unit that is no longer theirs, a new shell starts, after the choice of
// unit over the sign-in screen for an operator of several units (the cart stays in the journal of
// its operator and unit). "Sair" goes back to the sign-in screen. One dialog at a
// time, however many calls were refused.
class SessionRenewalController : public QObject {
    Q_OBJECT
public:
    explicit SessionRenewalController(AppContext& context, QObject* parent = nullptr);

    // The application's instance (made and placed in the registry when there is none).
    static std::shared_ptr<SessionRenewalController> shared(AppContext& context);

    // A signed call was refused with 401 while the shell was shown; `signOut` leaves the shell.
    void sessionEnded(std::function<void()> signOut);

    // The sign-in shown now, or nullptr.
    SessionExpiredDialog* dialog() const;

private:
    void signIn(const QString& email, const QString& password);
    void signedIn();
    void renewed();
    // Back to the sign-in screen, as "Sair" of the shell does.
    void leaveShell();

    AppContext& context_;
    QPointer<SessionExpiredDialog> dialog_;
    std::optional<std::int64_t> operatorId_;
    std::optional<std::int64_t> companyId_;
    std::function<void()> signOut_;
};

} // namespace pdv::app
