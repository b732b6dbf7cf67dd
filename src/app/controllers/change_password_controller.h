#pragma once

#include <QObject>
#include <QString>

namespace pdv::app {

struct AppContext;

// Changes the operator's password and says how it went. The outcome is shown even when the dialog
// that asked was closed before the answer came. A second submit while one runs does nothing.
class ChangePasswordController : public QObject {
    Q_OBJECT
public:
    explicit ChangePasswordController(AppContext& context, QObject* parent = nullptr);

    void submit(const QString& currentPassword, const QString& newPassword);

    bool isLoading() const { return loading_; }

signals:
    // The loading flag changed.
    void changed();
    // The request ended, after its message was shown: whether the password was changed.
    void finished(bool succeeded);

private:
    AppContext& context_;
    bool loading_ = false;
};

} // namespace pdv::app
