/*
 * Runs the same customer flows on top of OperationController. Its base takes the navigator, the
 * log label "customers" and the parent, and supplies the `operation_` that `create` and
 * `updateCustomer` run through. Reads go straight to the API service with the caller's callback,
 * and postal codes go through a lookup made per call. `shared` keeps a single instance in the
 * application's controller registry.
 */
#include "app/controllers/customers_controller.h"

#include "app/application/app_context.h"
#include "app/async/operation.h"
#include "app/controllers/controller_registry.h"
#include "core/api/postal_code_lookup.h"

namespace pdv::app {

CustomersController::CustomersController(AppContext& context, QObject* parent)
    : OperationController(context.navigator, "customers", parent), context_(context) {}

std::shared_ptr<CustomersController> CustomersController::shared(AppContext& context) {
    // findOrPut returns the registered instance when one exists, so every caller of `shared` gets
    // the same controller and the same loading state.
    return context.controllers.findOrPut<CustomersController>(
        [&context] { return std::make_shared<CustomersController>(context); });
}

QString CustomersController::successText() {
    return QStringLiteral("Cadastro concluído com sucesso!");
}

QString CustomersController::failureText() {
    return QStringLiteral("Não foi possível realizar o cadastro!");
}

void CustomersController::customers(const std::string& search,
                                    core::ApiCallback<std::vector<core::Customer>> done) const {
    context_.api.customers(search, std::move(done));
}

void CustomersController::customerDetails(std::int64_t id,
                                          core::ApiCallback<core::Json> done) const {
    context_.api.customer(id, std::move(done));
}

void CustomersController::sale(std::int64_t id, core::ApiCallback<core::Sale> done) const {
    context_.api.saleDetails(id, std::move(done));
}

void CustomersController::states(core::ApiCallback<std::vector<core::State>> done) const {
    context_.api.states(std::move(done));
}

void CustomersController::cities(std::int64_t stateId,
                                 core::ApiCallback<std::vector<core::City>> done) const {
    context_.api.cities(stateId, std::move(done));
}

void CustomersController::channels(core::ApiCallback<std::vector<core::Channel>> done) const {
    context_.api.channels(std::move(done));
}

void CustomersController::postalAddress(const std::string& postalCode,
                                        core::ApiCallback<std::optional<core::Json>> done) const {
    // The lookup object is a temporary built from the shared HTTP client and the configured URL.
    core::PostalCodeLookup(context_.http, context_.postalCodeUrl)
        .lookup(postalCode, std::move(done));
}

void CustomersController::create(const core::ApiService::CustomerFields& fields, Done done) {
    // The sender captures `fields` by value, so it keeps its own copy however long the operation
    // holds it; create and update differ only in label and API call.
    operation_->run<bool>(
        "customer create", {successText(), failureText()},
        [this, fields](auto answer) { context_.api.createCustomer(fields, std::move(answer)); },
        std::move(done));
}

void CustomersController::updateCustomer(std::int64_t id,
                                         const core::ApiService::CustomerFields& fields,
                                         Done done) {
    operation_->run<bool>(
        "customer update", {successText(), failureText()},
        [this, id, fields](auto answer) {
            context_.api.updateCustomer(id, fields, std::move(answer));
        },
        std::move(done));
}

} // namespace pdv::app
