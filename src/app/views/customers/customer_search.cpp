/*
 * Keeps the search text and sends it to the customers controller once core::sendsCustomerSearch
 * accepts it for the given minimum. Each request takes a new ticket from the request gate, and the
 * answer's callback is bound to that ticket, so an older answer cannot overwrite a newer one.
 * Answers update results_, failed_ and answeredOnce_, and emit changed (plus answered on success).
 * view() reads that state, and showCustomerSearchView turns it into the message label or the load
 * panel.
 */
#include "app/views/customers/customer_search.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/controllers/customers_controller.h"
#include "core/customers/customer_search.h"
#include "core/log.h"

#include <QLabel>

namespace pdv::app {

CustomerSearch::CustomerSearch(AppContext& context, std::size_t minimum, QObject* parent)
    : QObject(parent), context_(context), minimum_(minimum), gate_(new RequestGate(this)) {}

void CustomerSearch::setText(const QString& text) {
    // text_ is stored even when nothing is sent, so view() falls back to Hint as soon as the field
    // is emptied.
    text_ = text;
    // Too-short text sends nothing. results_ and failed_ then keep the last request's state, and
    // view() goes on showing it.
    if (core::sendsCustomerSearch(text.toStdString(), minimum_))
        run(text);
    emit changed();
}

void CustomerSearch::retry() {
    // requested_ stays empty until the first request, so a retry before then only redraws.
    if (!requested_.isEmpty())
        run(requested_);
    emit changed();
}

bool CustomerSearch::isSearching() const {
    return gate_->isBusy();
}

CustomerSearch::View CustomerSearch::view() const {
    // Empty text takes priority over a pending or failed request.
    if (text_.isEmpty())
        return View::Hint;
    if (failed_)
        return View::Failed;
    // Loading shows only until the first answer. Later searches keep the previous results on
    // screen while they wait.
    if (gate_->isBusy() && !answeredOnce_)
        return View::Loading;
    return results_.empty() ? View::NoResults : View::Results;
}

void CustomerSearch::run(const QString& text) {
    requested_ = text;
    failed_ = false;
    // A new ticket before sending lets the gate tell this request's answer from those of earlier
    // texts.
    const auto ticket = gate_->next();
    CustomersController::shared(context_)->customers(
        text.toStdString(), gate_->bind(ticket, [this](auto result) {
            // A failure leaves results_ as they were and emits no answered, so lists keep their
            // rows and only the view turns to Failed.
            if (!result) {
                core::logLine("customers", "search failed: " + result.error().describe());
                failed_ = true;
            } else {
                results_ = std::move(*result);
                answeredOnce_ = true;
                emit answered();
            }
            emit changed();
        }));
}

void showCustomerSearchView(CustomerSearch::View view, QLabel* message, LoadPanel* panel) {
    using View = CustomerSearch::View;
    // Hint and NoResults put the message label in place of the panel; the other three views show
    // the panel.
    const bool showsMessage = view == View::Hint || view == View::NoResults;
    message->setText(view == View::Hint ? QString::fromUtf8(core::customerSearchHint)
                                        : QString::fromUtf8(core::customerNoResults));
    message->setVisible(showsMessage);
    panel->setVisible(!showsMessage);
    switch (view) {
    case View::Loading:
        panel->showLoading();
        break;
    case View::Failed:
        panel->showFailure(QStringLiteral("Não foi possível pesquisar os clientes. Verifique a "
                                          "conexão e tente novamente."));
        break;
    case View::Results:
        panel->showContent();
        break;
    case View::Hint:
    case View::NoResults:
        break;
    }
}

} // namespace pdv::app
