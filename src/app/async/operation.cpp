/*
 * Turns each backend write into one finish callback. `begin` counts the write and returns the
 * callback. When the answer arrives, the callback logs a refusal, tells `done`, shows the success
 * card or the error dialog through the navigator, and uncounts the write. `refuseLater` calls that
 * same callback on a later event-loop turn with an error built from its reason.
 * OperationController passes the operation's busy changes on as `changed`.
 */
#include "app/async/operation.h"

#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_error.h"
#include "core/log.h"

#include <QPointer>
#include <QTimer>

namespace pdv::app {

QString failureText(const QString& words, const core::ApiError& error) {
    // For example, words "Not saved" with a server message "Duplicate code" give "Not
    // saved\nDuplicate code". Without a server message, only the words are returned.
    if (const auto server = core::serverMessage(error))
        return words + QLatin1Char('\n') + QString::fromStdString(*server);
    return words;
}

Operation::Operation(Navigator& navigator, std::string logCategory, QObject* parent)
    : QObject(parent), navigator_(navigator), logCategory_(std::move(logCategory)) {}

std::function<void(const core::ApiError*)> Operation::begin(const std::string& what,
                                                            Outcome outcome, Done done) {
    // busyChanged(true) fires only when the first write goes out, not for each one.
    if (++running_ == 1)
        emit busyChanged(true);
    // Everything is captured as copies or QPointers, because the answer can arrive after the
    // Operation or the navigator has been destroyed. Each step below checks the pointer it needs.
    return [self = QPointer<Operation>(this), navigator = QPointer<Navigator>(&navigator_),
            category = logCategory_, what, outcome = std::move(outcome),
            done = std::move(done)](const core::ApiError* error) {
        if (error)
            core::logLine(category, what + " failed: " + error->describe());
        if (done && self)
            done(error == nullptr);
        if (navigator) {
            if (!error) {
                if (!outcome.success.isEmpty())
                    showSuccess(*navigator, outcome.success, outcome.successMilliseconds);
                if (outcome.afterSuccess)
                    outcome.afterSuccess(*navigator);
            } else {
                showErrorDialog(*navigator, failureText(outcome.failure, *error));
            }
        }
        // The count goes down only while the Operation lives, and busyChanged(false) fires only
        // when the last write comes back.
        if (self && --self->running_ == 0)
            emit self->busyChanged(false);
    };
}

void Operation::refuseLater(const std::string& what, Outcome outcome, const std::string& why,
                            Done done) {
    auto finish = begin(what, std::move(outcome), std::move(done));
    // The zero-delay timer makes `done` and the error dialog run after refuseLater has returned,
    // just as a real backend answer would.
    QTimer::singleShot(0, this, [finish, why] {
        const auto refused = core::ApiError::invalid(why);
        finish(&refused);
    });
}

OperationController::OperationController(Navigator& navigator, std::string logCategory,
                                         QObject* parent)
    : QObject(parent), operation_(new Operation(navigator, std::move(logCategory), this)) {
    // `changed` fires both when a write starts and when it ends.
    connect(operation_, &Operation::busyChanged, this, &OperationController::changed);
}

} // namespace pdv::app
