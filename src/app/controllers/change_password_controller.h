#pragma once

#include <QObject>
#include <QString>

namespace pdv::app {

struct AppContext;

// Changes the operator's password and says how it went. The outcome is shown even when the dialog
// that asked has closed (it closes at once).
class ChangePasswordController : public QObject {
    Q_OBJECT
public:
    explicit ChangePasswordController(AppContext& context, QObject* parent = nullptr);

    void submit(const QString& currentPassword, const QString& newPassword);

    bool isLoading() const { return loading_; }

signals:
    void changed();

private:
    AppContext& context_;
    bool loading_ = false;
};

} // namespace pdv::app
