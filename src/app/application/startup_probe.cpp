#include "app/application/startup_probe.h"

#include "app/application/kavrin_pdv.h"
#include "app/application/main_window.h"
#include "app/components/labelled_text_field.h"
#include "app/controllers/login_controller.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace pdv::app {

namespace {

// Quits once a widget of `target` (the target or one of its children) has been painted, printing
// the time taken. It watches the whole application: a parent covered by opaque children gets no
// paint event of its own.
class PaintProbe : public QObject {
public:
    // Where the time is read once the first paint event came.
    enum class Clock {
        // When the event loop next turns to the probe: the same reading as the bare window's, to
        // which the start-up figure is compared.
        NextTurn,
        // When the paint pass ends (the first event after the first paint that is not a paint):
        // the answers and dialogs already queued behind the paint do not count as painting.
        PassEnd,
    };

    PaintProbe(QWidget* target, const char* label, qint64 startedAtMs,
               Clock clock = Clock::NextTurn)
        : QObject(target), target_(target), label_(label), startedAtMs_(startedAtMs),
          clock_(clock) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool paintOfTarget =
            event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == target_ || target_->isAncestorOf(static_cast<QWidget*>(watched)));
        if (seen_) {
            if (event->type() != QEvent::Paint && passEndedAtMs_ == 0)
                passEndedAtMs_ = QDateTime::currentMSecsSinceEpoch();
            return false;
        }
        if (!paintOfTarget)
            return false;
        seen_ = true;
        QPointer<PaintProbe> self(this);
        QTimer::singleShot(0, qApp, [self, label = label_, started = startedAtMs_] {
            qint64 at = QDateTime::currentMSecsSinceEpoch();
            if (self && self->clock_ == Clock::PassEnd && self->passEndedAtMs_ != 0)
                at = self->passEndedAtMs_;
            std::printf("%s %lld\n", label, static_cast<long long>(at - started));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    QWidget* target_;
    const char* label_;
    qint64 startedAtMs_;
    Clock clock_;
    bool seen_ = false;
    qint64 passEndedAtMs_ = 0;
};

void failProbe(const char* why) {
    std::fprintf(stderr, "probe failed: %s\n", why);
    QCoreApplication::exit(1);
}

} // namespace

StartupProbeOptions readStartupProbeOptions(const QStringList& arguments) {
    StartupProbeOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (argument == QLatin1String("--exit-after-first-paint")) {
            options.exitAfterFirstPaint = true;
        } else if (argument == QLatin1String("--sign-in-and-exit") && i + 2 < arguments.size()) {
            options.signIn = std::pair(arguments[i + 1], arguments[i + 2]);
            i += 2;
        } else {
            options.remaining.append(argument);
        }
    }
    return options;
}

void startStartupProbe(KavrinPDV& application, const StartupProbeOptions& options,
                       qint64 startedAtMs) {
    if (options.exitAfterFirstPaint && !options.signIn) {
        new PaintProbe(&application.window(), "first-paint-ms", startedAtMs);
        return;
    }
    if (!options.signIn)
        return;
    auto& navigator = application.context().navigator;
    QTimer::singleShot(20000, qApp, [] { failProbe("timed out"); });
    // The sign-in's own time: from the press of "Entrar" (the requests on loopback included) to
    // the shell painted.
    static qint64 submittedAtMs = 0;
    QObject::connect(&navigator, &Navigator::pageChanged, qApp, [](QWidget* page) {
        if (qobject_cast<HomePage*>(page))
            new PaintProbe(page, "signin-to-shell-ms", submittedAtMs, PaintProbe::Clock::PassEnd);
    });
    QPointer<Navigator> nav(&navigator);
    QObject::connect(&navigator, &Navigator::dialogsChanged, qApp, [nav] {
        if (!nav)
            return;
        if (auto* companies = qobject_cast<CompanySelectionDialog*>(nav->topDialog())) {
            if (!companies->companyButtons().empty())
                companies->companyButtons().front()->click();
        } else if (qobject_cast<MessageDialog*>(nav->topDialog())) {
            failProbe("the backend refused the sign-in");
        }
    });
    const auto [email, password] = *options.signIn;
    QTimer::singleShot(0, qApp, [nav, email, password] {
        auto* login = nav ? qobject_cast<LoginPage*>(nav->currentPage()) : nullptr;
        if (!login) {
            failProbe("no sign-in screen");
            return;
        }
        login->emailField()->setText(email);
        login->passwordField()->setText(password);
        submittedAtMs = QDateTime::currentMSecsSinceEpoch();
        login->controller()->submit();
    });
}

} // namespace pdv::app
