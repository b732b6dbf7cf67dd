#pragma once

#include "app/components/busy_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pdv::app {

// "CANCELAR VENDA", with the sale named under the title: the reason for cancelling it, up to
// four lines. "CONFIRMAR" (red), or Enter
// in the field (Shift+Enter starts a new line), checks that a reason was given ("Insira um motivo
// de cancelamento.") and emits `confirmed`; the list that opened it does the cancelling and ends
// the dialog. "CANCELAR" (or Escape) closes it.
class CancelSaleDialog : public BusyDialog {
    Q_OBJECT
public:
    // `subject` names the sale (see core::saleSubjectText).
    explicit CancelSaleDialog(const QString& subject, QWidget* parent = nullptr);

    QString subject() const;

    QPlainTextEdit* reasonField() const { return reason_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString error() const;
    // Busy while the cancellation runs: nothing can be pressed or closed.
    void setBusy(bool busy);

    static inline const QString requiredText = QStringLiteral("Insira um motivo de cancelamento.");

signals:
    void confirmed(const QString& reason);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();

    QLabel* subject_;
    QPlainTextEdit* reason_;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

} // namespace pdv::app
