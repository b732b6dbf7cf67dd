/*
 * Builds the dialogs around completing a sale: the post-sale choices, the check after an unclear
 * attempt, the busy card, a device refusal and a receipt preview. Each is returned as a Dialog*
 * with no parent, its signals wired to the callbacks the caller passed. Empty callbacks are left
 * unconnected, so the matching signal has no listener. Only postCheck uses context_.
 */
#include "app/views/payment/completion/completion_dialogs.h"

#include "app/views/payment/completion/busy_card.h"
#include "app/views/payment/completion/device_message_dialog.h"
#include "app/views/payment/completion/post_check_dialog.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "app/views/payment/completion/receipt_preview_dialog.h"

namespace pdv::app {

namespace {

// Ties a dialog's signal to a callback that may be empty.
template <class Sender, class Signal, class Callback>
void connectChoice(Sender* dialog, Signal signal, Callback callback) {
    // The dialog is the context object, so the connection ends when the dialog is destroyed.
    if (callback)
        QObject::connect(dialog, signal, dialog, std::move(callback));
}

} // namespace

Dialog* CompletionDialogs::postSale(bool withButtons, bool offersFiscalIssue,
                                    const QString& numberText, const QString& changeText,
                                    PostSaleChoices choices) {
    auto* dialog = new PostSaleDialog(withButtons, offersFiscalIssue, numberText, changeText);
    connectChoice(dialog, &PostSaleDialog::issueChosen, std::move(choices.issue));
    connectChoice(dialog, &PostSaleDialog::receiptChosen, std::move(choices.receipt));
    connectChoice(dialog, &PostSaleDialog::showReceiptChosen, std::move(choices.showReceipt));
    connectChoice(dialog, &PostSaleDialog::newSaleChosen, std::move(choices.newSale));
    return dialog;
}

Dialog* CompletionDialogs::postCheck(const core::AttemptInFlight& attempt,
                                     std::vector<std::int64_t> knownSales,
                                     const QString& whatHappened, PostCheckAnswers answers) {
    auto* dialog = new PostCheckDialog(context_, attempt, std::move(knownSales), whatHappened);
    // saleFound goes through a lambda that forwards the sale id to the caller's callback; without
    // a callback, nothing is connected.
    if (answers.saleFound)
        QObject::connect(dialog, &PostCheckDialog::saleFound, dialog,
                         [found = std::move(answers.saleFound)](qint64 saleId) { found(saleId); });
    connectChoice(dialog, &PostCheckDialog::saleNotThere, std::move(answers.saleNotThere));
    return dialog;
}

Dialog* CompletionDialogs::busyCard(const QString& text) {
    return new BusyCard(text);
}

Dialog* CompletionDialogs::deviceRefusal(const core::DeviceMessage& message,
                                         std::function<void()> retry) {
    // A retry callback, when given, answers the dialog's retryRequested signal from FailureDialog.
    auto* dialog = new DeviceMessageDialog(message, false);
    connectChoice(dialog, &FailureDialog::retryRequested, std::move(retry));
    return dialog;
}

Dialog* CompletionDialogs::receiptPreview(const QString& title, const core::print::Bytes& bytes,
                                          std::function<void()> print) {
    // Whether printing is offered depends on whether a print callback was given, so an empty one
    // gives a preview with nothing connected for printing.
    auto* dialog = new ReceiptPreviewDialog(title, bytes, bool(print));
    connectChoice(dialog, &ReceiptPreviewDialog::printRequested, std::move(print));
    return dialog;
}

} // namespace pdv::app
