#pragma once

#include "app/navigation/dialog.h"
#include "core/print/bytes.h"

class QPushButton;
class QTextBrowser;

namespace pdv::app {

// A receipt on screen as the printer prints it: the ESC/POS bytes read back by the decoder,
// 48 characters a line, bold and double-width text, rules, the QR code's place and the cut.
// "Fechar" (or Escape) closes it; "Imprimir", when offered, asks for the print and closes it.
class ReceiptPreviewDialog : public Dialog {
    Q_OBJECT
public:
    ReceiptPreviewDialog(const QString& title, const core::print::Bytes& bytes, bool printable,
                         QWidget* parent = nullptr);

    // The receipt's lines as plain text (alignment applied), as shown.
    QString receiptText() const { return plain_; }
    QPushButton* printButton() const { return print_; } // nullptr when not offered

signals:
    void printRequested();

private:
    QTextBrowser* paper_;
    QPushButton* print_ = nullptr;
    QString plain_;
};

} // namespace pdv::app
