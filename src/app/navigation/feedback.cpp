/*
 * Each helper builds one feedback widget, pushes it onto the Navigator, which then owns and
 * deletes it, and returns it so the caller can connect to it or read it.
 */
#include "app/navigation/feedback.h"

#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "app/navigation/success_card.h"
#include "app/navigation/warning_dialog.h"

namespace pdv::app {

MessageDialog* showMessageDialog(Navigator& navigator, const QString& title, const QString& text,
                                 const QString& button) {
    auto* dialog = new MessageDialog(title, text, button);
    navigator.push(dialog);
    return dialog;
}

MessageDialog* showErrorDialog(Navigator& navigator, const QString& text) {
    return showMessageDialog(navigator, QStringLiteral("Erro"), text, QStringLiteral("Fechar"));
}

WarningDialog* showWarning(Navigator& navigator, const QString& text) {
    auto* dialog = new WarningDialog(text);
    navigator.push(dialog);
    return dialog;
}

// `milliseconds` goes straight to the card, which closes itself; the caller does not need to end
// it.
SuccessCard* showSuccess(Navigator& navigator, const QString& text, int milliseconds) {
    auto* card = new SuccessCard(text, milliseconds);
    navigator.push(card);
    return card;
}

} // namespace pdv::app
