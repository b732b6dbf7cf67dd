#pragma once

#include "core/api/api_service.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <utility>

namespace pdv::app {

class Navigator;

// The "Erro" dialog's text of a refused write: the operation's own words, then, on the next line,
// the backend's words for the refusal where it gave some.
QString failureText(const QString& words, const core::ApiError& error);

// The writes of one area's controller (a register opened, an expense recorded, a customer saved,
// an appointment booked, a stock adjustment): each call of `run` sends one request and, when the
// backend answers,
// 1. tells `done` whether the backend accepted, while this operation lives (first, so the form
//    that asked closes, or keeps what was typed beneath the error),
// 2. shows the outcome through the navigator, even when the form that asked has gone: the success
//    card (closing itself after `successMilliseconds`), then `afterSuccess`; or the "Erro" dialog
//    with `failureText` of the refusal, logged under the controller's category,
// 3. ends the busy state.
// The form that asks holds its own RequestGate, so a second press of its button sends nothing
// while the first request is out; `isBusy` is the controller's: any of its writes still out.
//
//     operation_->run<bool>("expense", {doneText, failedText},
//         [this](auto answer) { context_.api.createFinanceEntry(..., std::move(answer)); },
//         std::move(done));
class Operation : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool accepted)>;
    struct Outcome {
        QString success; // the card's text; an empty one shows no card
        QString failure;
        int successMilliseconds = 2000;
        // Runs after the success card was shown (a screen to open), while the navigator lives.
        std::function<void(Navigator&)> afterSuccess = {};
    };

    Operation(Navigator& navigator, std::string logCategory, QObject* parent = nullptr);

    template <class T, class Send>
    void run(const std::string& what, Outcome outcome, Send send, Done done = {}) {
        auto finish = begin(what, std::move(outcome), std::move(done));
        send(core::ApiCallback<T>([finish = std::move(finish)](core::ApiResult<T> result) {
            finish(result ? nullptr : &result.error());
        }));
    }

    // Reports a refusal decided before anything was sent (an id that is not a number), after the
    // call has returned, like every answer.
    void refuseLater(const std::string& what, Outcome outcome, const std::string& why,
                     Done done = {});

    bool isBusy() const { return running_ > 0; }

signals:
    // When a write starts and when it ends.
    void busyChanged(bool busy);

private:
    std::function<void(const core::ApiError*)> begin(const std::string& what, Outcome outcome,
                                                     Done done);

    Navigator& navigator_;
    std::string logCategory_;
    int running_ = 0;
};

// The base of an area's controller whose writes go through one `Operation` (customers, register,
// stock, agenda): it owns the operation, which shows outcomes through `navigator` and logs
// refusals under the area's category, and tells listeners `changed` when a write starts and when
// it ends. `isLoading` holds while any write is out, so a dialog sends nothing twice.
class OperationController : public QObject {
    Q_OBJECT
public:
    using Done = Operation::Done;

    bool isLoading() const { return operation_->isBusy(); }

signals:
    // A write started or ended: listeners refresh.
    void changed();

protected:
    OperationController(Navigator& navigator, std::string logCategory, QObject* parent);

    Operation* operation_;
};

} // namespace pdv::app
