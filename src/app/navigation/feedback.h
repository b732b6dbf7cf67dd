#pragma once

#include <QString>

namespace pdv::app {

class MessageDialog;
class Navigator;
class SuccessCard;
class WarningDialog;

// The program's ways of telling the operator how something went, each shown through the Navigator.

// A dialog with a title, a text and one button.
MessageDialog* showMessageDialog(Navigator& navigator, const QString& title, const QString& text,
                                 const QString& button);
// The failure form: titled "Erro", one text, "Fechar".
MessageDialog* showErrorDialog(Navigator& navigator, const QString& text);
// A warning about input: red close icon, bold text, "OK".
WarningDialog* showWarning(Navigator& navigator, const QString& text);
// A success card that closes itself after `milliseconds` (2 seconds in most flows).
SuccessCard* showSuccess(Navigator& navigator, const QString& text, int milliseconds = 2000);

} // namespace pdv::app
