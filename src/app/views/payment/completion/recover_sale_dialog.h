#pragma once

#include "app/components/notice_dialog.h"
#include "core/sale/sale_journal.h"

class QPushButton;

namespace pdv::app {

// "Recuperar a venda em andamento?": the sale screen opens with a cart the journal kept (the
// program was closed or killed, or the power went, while it was being rung up). Names its items,
// people and total; "Recuperar" (focused, so Enter takes it) puts it back exactly, "Descartar"
// starts an empty sale and ends the dialog with the result Discarded. Any other end (Escape
// included) recovers: nothing is thrown away without the operator saying so. A click beside it
// does not close it.
class RecoverSaleDialog : public NoticeDialog {
    Q_OBJECT
public:
    static constexpr int Discarded = 2;

    explicit RecoverSaleDialog(const core::CartInProgress& cart, QWidget* parent = nullptr);

    QString summary() const;
    QPushButton* recoverButton() const { return recover_; }
    QPushButton* discardButton() const { return discard_; }

private:
    QString summary_;
    QPushButton* discard_;
    QPushButton* recover_;
};

} // namespace pdv::app
