#pragma once

#include "core/api/api_service.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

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
class CostomerController : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool accepted)>;

    explicit CostomerController(AppContext& context, QObject* parent = nullptr);

    // The registered controller, registering one when there is none.
    static std::shared_ptr<CostomerController> shared(AppContext& context);

    void create(const core::ApiService::CustomerFields& fields, Done done);
    void updateCustomer(std::int64_t id, const core::ApiService::CustomerFields& fields, Done done);

    bool isLoading() const { return pending_ > 0; }

    static QString successText();
    static QString failureText();

signals:
    void changed();

private:
    core::ApiCallback<bool> outcome(Done done);

    AppContext& context_;
    int pending_ = 0;
};

} // namespace pdv::app
