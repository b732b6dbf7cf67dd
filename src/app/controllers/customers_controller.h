#pragma once

#include "app/async/operation.h"
#include "core/api/api_service.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdv::app {

struct AppContext;

// Registers and edits customers and says how it went: "Cadastro concluído com sucesso!" on a
// success card that closes itself after 2 seconds, or the "Erro" dialog with "Não foi possível
// realizar o cadastro!" and, under it, the backend's own words when it gave some. The outcome is
// shown even when the form that asked has gone. `done` hears whether the backend accepted, so the
// form stays open with everything typed until it did. Listeners hear `changed()` when a request
// starts and when it ends.
//
// One instance is shared through the application's controller registry: `shared(context)`.
class CustomersController : public OperationController {
    Q_OBJECT
public:
    explicit CustomersController(AppContext& context, QObject* parent = nullptr);

    // The registered controller, registering one when there is none.
    static std::shared_ptr<CustomersController> shared(AppContext& context);

    // Reads: the customers whose name or document holds `search`, one customer's details (with
    // their sales), one sale, the form's lists (states, a state's cities, channels) and the
    // address of a postal code (nullopt when the service knows none).
    void customers(const std::string& search,
                   core::ApiCallback<std::vector<core::Customer>> done) const;
    void customerDetails(std::int64_t id, core::ApiCallback<core::Json> done) const;
    void sale(std::int64_t id, core::ApiCallback<core::Sale> done) const;
    void states(core::ApiCallback<std::vector<core::State>> done) const;
    void cities(std::int64_t stateId, core::ApiCallback<std::vector<core::City>> done) const;
    void channels(core::ApiCallback<std::vector<core::Channel>> done) const;
    void postalAddress(const std::string& postalCode,
                       core::ApiCallback<std::optional<core::Json>> done) const;

    void create(const core::ApiService::CustomerFields& fields, Done done);
    void updateCustomer(std::int64_t id, const core::ApiService::CustomerFields& fields, Done done);

    static QString successText();
    static QString failureText();

private:
    AppContext& context_;
};

} // namespace pdv::app
