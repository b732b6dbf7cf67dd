/*
 * Runs stock work for the screens. Product and material lists go straight to the API with the
 * caller's callback. An adjustment or a new material runs through operation_, which is given a
 * label, success and failure texts, the API call to make and the caller's done callback.
 */
#include "app/controllers/stock_controller.h"

#include "app/application/app_context.h"
#include "app/async/operation.h"

namespace pdv::app {

StockController::StockController(AppContext& context, QObject* parent)
    : OperationController(context.navigator, "stock", parent), context_(context) {}

void StockController::products(core::ApiCallback<std::vector<core::Product>> done) const {
    context_.api.products(std::move(done));
}

void StockController::materials(core::ApiCallback<std::vector<core::Material>> done) const {
    context_.api.materials(std::move(done));
}

void StockController::adjust(std::int64_t id, const QString& reason, const QString& operatorText,
                             std::int64_t quantity, Done done) {
    // The QString arguments are converted in the capture, so the lambda owns its own std::string
    // copies when operation_ calls it.
    operation_->run<bool>(
        "adjustment", {QStringLiteral("Ajuste concluído com sucesso!"), adjustFailureText()},
        [this, id, reason = reason.toStdString(), operatorText = operatorText.toStdString(),
         quantity](auto answer) {
            context_.api.adjustStock(id, reason, operatorText, quantity, std::move(answer));
        },
        std::move(done));
}

void StockController::createMaterial(const QString& name, std::int64_t initialQuantity,
                                     std::int64_t minimumQuantity, Done done) {
    // The texts for this operation also carry a third value, 1000, which the adjustment above does
    // not pass.
    operation_->run<bool>(
        "new material",
        {QStringLiteral("Cadastro concluído com sucesso!"), materialFailureText(), 1000},
        [this, name = name.toStdString(), initialQuantity, minimumQuantity](auto answer) {
            context_.api.createMaterial(name, initialQuantity, minimumQuantity, std::move(answer));
        },
        std::move(done));
}

} // namespace pdv::app
