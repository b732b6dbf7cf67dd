#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace pdv::app {

struct AppContext;

// The session ended while the shell was open (a signed call answered 401, say after a password
// change elsewhere): the sign-in opens over the shell with "Sua sessão expirou. Entre novamente."
// Signed in again as the same operator and unit (switched back to that unit when the sign-in chose
// the default one), the dialog closes and the shell, its screen and its cart are as they were. As
// another operator, or in a unit that is no longer theirs, a new shell starts, after the choice of
// unit over the sign-in screen for an operator of several units (the cart stays in the journal of
// its operator and unit). "Sair" goes back to the sign-in screen. One dialog at a
// time, however many calls were refused.
//
// The controller decides; the sign-in dialog and the choice of unit are drawn by whoever listens
// to its signals (`app/views/shell/session_renewal_dialogs.h`, wired at start-up), and the dialog
// hands the operator's sign-in back through `signIn`, `signOut` and `signInClosed`.
class SessionRenewalController : public QObject {
    Q_OBJECT
public:
    explicit SessionRenewalController(AppContext& context, QObject* parent = nullptr);

    // The application's instance (made and placed in the registry when there is none).
    static std::shared_ptr<SessionRenewalController> shared(AppContext& context);

    // A signed call was refused with 401 while the shell was shown; `signOut` leaves the shell.
    // Asks for the sign-in (`signInAsked`) unless one is open.
    void sessionEnded(std::function<void()> signOut);

    // From the sign-in dialog: sign in again; "Sair" (back to the sign-in screen); the dialog
    // closed, however it closed.
    void signIn(const QString& email, const QString& password);
    void signOut();
    void signInClosed();

    // A sign-in dialog is open.
    bool isAsking() const { return asking_; }

signals:
    // Show the sign-in over the shell.
    void signInAsked();
    // The sign-in is being sent (busy) or was answered.
    void signInBusy(bool busy);
    // The sign-in was refused: the text under its fields.
    void signInRefused(const QString& text);
    // The shell goes on as it was: the sign-in closes (accepted).
    void renewed();
    // "Sair": the sign-in closes (rejected) before the shell is left.
    void signInDismissed();
    // The operator of several units chooses one over the sign-in screen.
    void unitChoiceAsked();

private:
    void signedIn();
    void keepShell();
    // Back to the sign-in screen, as "Sair" of the shell does.
    void leaveShell();

    AppContext& context_;
    bool asking_ = false;
    std::optional<std::int64_t> operatorId_;
    std::optional<std::int64_t> companyId_;
    std::function<void()> signOut_;
};

} // namespace pdv::app
