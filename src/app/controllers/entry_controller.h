#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace pdv::app {

struct AppContext;

// Records an entry of the open register: an expense, a withdrawal ("Sangria") or a top-up
// ("Complemento"), told apart by its category. Notifies the listeners, sends the request and
// returns; when the backend answers it shows the success card "Realizado com sucesso!" (which
// closes itself after two seconds) or the "Erro" dialog with "Não foi possivel realizar! Tente
// novamente!" and the backend's words, and notifies again. `done` tells the form that asked
// first (see CashierController).
class EntriesController : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool accepted)>;

    explicit EntriesController(AppContext& context, QObject* parent = nullptr);

    void create(std::int64_t categoryId, const std::string& description, double amount,
                Done done = {});

    bool isLoading() const { return loading_ > 0; }

    static inline const QString doneText = QStringLiteral("Realizado com sucesso!");
    static inline const QString failedText =
        QStringLiteral("Não foi possivel realizar! Tente novamente!");

signals:
    void changed();

private:
    AppContext& context_;
    int loading_ = 0;
};

} // namespace pdv::app
