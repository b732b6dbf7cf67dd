#pragma once

#include "app/async/operation.h"
#include "core/api/api_service.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace pdv::app {

struct AppContext;

// The stock screens' requests: the products and the materials they list, and the two writes, a
// stock adjustment (an entry into or an exit from stock of one product or material) and a new
// material ("NOVO INSUMO"). A write shows how it went even when the dialog that asked has gone:
// the success card ("Ajuste concluído com sucesso!" for 2 seconds, "Cadastro concluído com
// sucesso!" for 1 second) or the "Erro" dialog with the operation's words and, on the next line,
// the backend's where it gave some. `done` hears whether the backend took it, before the outcome
// is shown, and only while this controller lives. Listeners hear `changed` when a write starts
// and when it ends; a dialog sends nothing while `isLoading`.
class StockController : public OperationController {
    Q_OBJECT
public:
    explicit StockController(AppContext& context, QObject* parent = nullptr);

    void products(core::ApiCallback<std::vector<core::Product>> done) const;
    void materials(core::ApiCallback<std::vector<core::Material>> done) const;

    // `operatorText` is "true" for an entry and "false" for an exit.
    void adjust(std::int64_t id, const QString& reason, const QString& operatorText,
                std::int64_t quantity, Done done = {});
    void createMaterial(const QString& name, std::int64_t initialQuantity,
                        std::int64_t minimumQuantity, Done done = {});

    static QString adjustFailureText() {
        return QStringLiteral("Não foi possível salvar o ajuste de estoque.");
    }
    static QString materialFailureText() {
        return QStringLiteral("Não foi possível realizar o cadastro");
    }

private:
    AppContext& context_;
};

} // namespace pdv::app
