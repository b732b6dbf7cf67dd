#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace pdv::app {

struct AppContext;
class RequestGate;

// Creates a material ("NOVO INSUMO") and shows how it went: the success card "Cadastro concluído
// com sucesso!" for 1 second, or the "Erro" dialog "Não foi possivel realizar o cadastro" with the
// backend's words where it gave some. Listeners hear `changed` when a request starts and ends. One
// request at a time.
class MaterialsController : public QObject {
    Q_OBJECT
public:
    explicit MaterialsController(AppContext& context, QObject* parent = nullptr);

    // `done` hears whether the backend took it, before the outcome is shown, and only while this
    // controller lives.
    void submit(const QString& name, std::int64_t initialQuantity, std::int64_t minimumQuantity,
                std::function<void(bool created)> done = {});
    // Closes the topmost dialog.
    void close();

    bool isLoading() const;

signals:
    void changed();

private:
    AppContext& context_;
    RequestGate* gate_;
};

} // namespace pdv::app
