#pragma once

#include "app/navigation/dialog.h"

class QLabel;
class QPushButton;

namespace pdv::app {

// "Venda concluída com sucesso!": shown after a sale was posted, with the sale's number and,
// when the customer paid more than the total in cash, the change to give, large. Without buttons
// when the unit issues at once or not at all (the flow returns to a fresh sale screen by itself);
// otherwise " EMITIR NFE" (when the unit has a state tax id), " EMITIR RECIBO", "Ver recibo" and
// "NOVA VENDA". A click beside it does not close it. Keys: F2, F3, F4 press the first three;
// Enter presses the focused button (at first "NOVA VENDA"); Escape is "NOVA VENDA", since the
// sale is already posted and its cart must not stay on screen.
class PostSaleDialog : public Dialog {
    Q_OBJECT
public:
    // numberText and changeText as core::postSaleNumberText and postSaleChangeText give them;
    // an empty one is left out.
    PostSaleDialog(bool withButtons, bool offersFiscalIssue, const QString& numberText,
                   const QString& changeText, QWidget* parent = nullptr);

    QPushButton* issueButton() const { return issue_; }     // nullptr when not offered
    QPushButton* receiptButton() const { return receipt_; } // nullptr without buttons
    QPushButton* showReceiptButton() const { return showReceipt_; }
    QPushButton* newSaleButton() const { return newSale_; }
    QLabel* numberLabel() const { return number_; } // nullptr without a number
    QLabel* changeLabel() const { return change_; } // nullptr without change

signals:
    void issueChosen();
    void receiptChosen();
    void showReceiptChosen();
    void newSaleChosen();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* issue_ = nullptr;
    QPushButton* receipt_ = nullptr;
    QPushButton* showReceipt_ = nullptr;
    QPushButton* newSale_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* change_ = nullptr;
};

} // namespace pdv::app
