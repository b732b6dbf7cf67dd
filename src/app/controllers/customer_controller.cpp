/*
 * Read methods pass each request straight to the API service with the caller's callback. `create`
 * and `updateCustomer` go through an Operation owned by this object. That Operation gets the
 * navigator, a log label, the success and failure texts, a sender and `done`. Its busy signal is
 * relayed as `changed`, and `isLoading` asks it.
 */
#include "app/controllers/customer_controller.h"

#include "app/application/app_context.h"
#include "app/async/operation.h"
#include "app/controllers/controller_registry.h"
#include "core/api/search_cep.h"

namespace pdv::app {

CustomerController::CustomerController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context),
      operation_(new Operation(context.navigator, "customers", this)) {
    connect(operation_, &Operation::busyChanged, this, &CustomerController::changed);
}

std::shared_ptr<CustomerController> CustomerController::shared(AppContext& context) {
    // The lambda captures the context by reference but runs only inside findOrPut, before this
    // call returns; a later call finds the first instance instead of making another.
    return context.controllers.findOrPut<CustomerController>(
        [&context] { return std::make_shared<CustomerController>(context); });
}

QString CustomerController::successText() {
    return QStringLiteral("Cadastro concluído com sucesso!");
}

QString CustomerController::failureText() {
    return QStringLiteral("Não foi possível realizar o cadastro!");
}

void CustomerController::customers(const std::string& search,
                                   core::ApiCallback<std::vector<core::Customer>> done) const {
    context_.api.getCustomers(search, std::move(done));
}

void CustomerController::customerDetails(std::int64_t id,
                                         core::ApiCallback<core::Json> done) const {
    context_.api.getCustomerById(id, std::move(done));
}

void CustomerController::sale(std::int64_t id, core::ApiCallback<core::Sale> done) const {
    context_.api.saleShow(id, std::move(done));
}

void CustomerController::states(core::ApiCallback<std::vector<core::Statie>> done) const {
    context_.api.getState(std::move(done));
}

void CustomerController::cities(std::int64_t stateId,
                                core::ApiCallback<std::vector<core::City>> done) const {
    context_.api.getCity(stateId, std::move(done));
}

void CustomerController::channels(core::ApiCallback<std::vector<core::Channel>> done) const {
    context_.api.getChannels(std::move(done));
}

void CustomerController::postalAddress(const std::string& postalCode,
                                       core::ApiCallback<std::optional<core::Json>> done) const {
    // A lookup object is built per call from the shared HTTP client and the configured postal-code
    // URL, and is discarded at the end of this statement.
    core::SearchCep(context_.http, context_.postalCodeUrl).buscarCep(postalCode, std::move(done));
}

bool CustomerController::isLoading() const {
    return operation_->isBusy();
}

void CustomerController::create(const core::ApiService::CustomerFields& fields, Done done) {
    // The sender copies `fields`, and in the update also `id`, so it keeps its own values however
    // long the operation holds it.
    operation_->run<bool>(
        "customer create", {successText(), failureText()},
        [this, fields](auto answer) { context_.api.postCustumers(fields, std::move(answer)); },
        std::move(done));
}

void CustomerController::updateCustomer(std::int64_t id,
                                        const core::ApiService::CustomerFields& fields, Done done) {
    operation_->run<bool>(
        "customer update", {successText(), failureText()},
        [this, id, fields](auto answer) {
            context_.api.updateCustomers(id, fields, std::move(answer));
        },
        std::move(done));
}

} // namespace pdv::app
