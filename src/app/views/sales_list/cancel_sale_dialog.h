#pragma once

#include "app/navigation/dialog.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pdv::app::sales_list {

// "CANCELAR VENDA", with the sale named under the title: the reason ("Motivo do cancelamento:",
// four lines, focused when it opens). "CONFIRMAR" (red), or Enter in the field (Shift+Enter starts
// a new line), checks that a reason was typed ("Insira um motivo de cancelamento." otherwise, and
// nothing happens) and hands it to `confirmed`; "CANCELAR" and Escape close the dialog.
class CancelSaleDialog : public Dialog {
    Q_OBJECT
public:
    // `subject` names the sale (see core::saleSubjectText).
    CancelSaleDialog(const QString& subject, std::function<void(const QString& reason)> confirmed,
                     QWidget* parent = nullptr);

    QString subject() const;

    QPlainTextEdit* reasonField() const { return reason_; }
    QString error() const;
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

    void confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(const QString&)> confirmed_;
    QLabel* subject_;
    QPlainTextEdit* reason_;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

} // namespace pdv::app::sales_list
